// "Tabelle ripartizione supercondominio": each building's value in every
// allocation table (meter tables aside), by which an amount of the
// supercondominium is divided among its buildings before their units.
// One row per building, one column per table; the building column stays at
// the left while the tables scroll, and each table's column shows its total
// below. "&Registra" rewrites every building's record and closes.
#pragma once

#include "condominium/Tabelle.h"

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace zp {

class GrigliaRipartizione;

class REGTED : public QWidget {
    Q_OBJECT

public:
    explicit REGTED(QWidget* parent = nullptr);

    // The grid: column 0 the buildings' names, column c the c-th table.
    QTableView* TDBGrid1() const;
    QStandardItemModel* Modello() const { return modello_; }
    // The footer of a table column (1 to the number of tables): its total.
    QString Piede(int colonna) const;
    const std::vector<ColonnaRipartizione>& Colonne() const { return colonne_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // "&Registra".
    void Command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Ricalcola_totale(int colonna);
    void Allinea_piede();

    std::vector<ColonnaRipartizione> colonne_;
    int numero_edifici_ = 0;
    QStandardItemModel* modello_ = nullptr;
    QStandardItemModel* modello_piede_ = nullptr;
    GrigliaRipartizione* griglia_ = nullptr;
    QLabel* totali_ = nullptr;
    QTableView* piede_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
