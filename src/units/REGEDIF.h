// Buildings and their units: the units of one building with their
// description, staircase, floor, interior, owner, tenant and persons, created
// or rewritten in the period's archive of units. A building has the number of
// units the condominium's record gives it.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class GrigliaUnita;

class REGEDIF : public QWidget {
    Q_OBJECT

public:
    explicit REGEDIF(QWidget* genitore = nullptr);

    // Grid columns.
    enum Colonna { Numero, Descrizione, Scala, Piano, Interno, Proprietario, Inquilino, Persone, NumeroColonne };

    GrigliaUnita* Griglia() const { return TDBGrid1; }
    QComboBox* Edifici() const { return Combo1; }
    const QStringList& ListaDescrizioni() const { return descrizioni_; }
    const QStringList& ListaPersone() const { return persone_; }

    // Choosing building `posizione` (0 = the first) in the building list.
    void Combo1_Click(int posizione);
    // "&Registra": checks the grid and writes the building's units.
    void Command1_Click();
    // "&Annulla": closes the window without writing.
    void Command2_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Carica_griglia(const QString& codice_edificio);

    // A Tab (Shift+Tab) is moving the grid's current cell.
    bool tab_ = false;
    QString Codice_edificio_scelto() const;

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    GrigliaUnita* TDBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QStringList descrizioni_;
    QStringList persone_;
    int unita_ = 0;
};

} // namespace zp
