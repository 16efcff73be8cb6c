// The units' values in the allocation tables: the units of one building as
// rows and the millesimal, percentage and square-metre tables as columns,
// with each column's total in its footer; a table's column can be copied
// onto another's. The values are stored in the units' records.
#pragma once

#include "units/Unita.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class REGVAL : public QWidget {
    Q_OBJECT

public:
    explicit REGVAL(QWidget* genitore = nullptr);

    // Columns before the table columns; table column i (from 1) is grid
    // column 4 + i.
    static constexpr int kColonneIdentita = 5;
    // What a value cell takes: whole digits and decimals of a value.
    static constexpr int kCifreIntere = 9;
    static constexpr int kCifreDecimali = 4;

    GrigliaUnita* Griglia() const { return TDBGrid1; }
    QComboBox* Edifici() const { return Combo1; }
    const std::vector<TabellaValori>& Tabelle() const { return tabelle_; }
    // The headings of the table columns, in grid order.
    QStringList Intestazioni_tabelle() const;

    // Choosing building `posizione` (0 = the first) in the building list.
    void Combo1_Click(int posizione);
    // "&Registra": stores the values of the building's units.
    void command1_Click();
    // "&Annulla": closes the window without storing anything.
    void Command2_Click();
    // "&Copia tabella": the choice in COPIATAB, then the copy.
    void Command3_Click();
    // Copies table column `origine` onto table column `destinazione` (both
    // 0-based among the table columns) in every row.
    void Copia_colonna(int origine, int destinazione);

private:
    void Carica_griglia();
    void Totale_colonna(int colonna);
    QString Codice_edificio_scelto() const;

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    GrigliaUnita* TDBGrid1 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    std::vector<TabellaValori> tabelle_;
    std::vector<int> unita_edifici_; // unit count beside each building of the list
    int unita_ = 0;
    bool caricamento_ = false; // the grid is being filled: no totals cell by cell
};

} // namespace zp
