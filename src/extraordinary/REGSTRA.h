// REGSTRA "Registrazione bilancio straordinario": the lines of one
// extraordinary budget of the period (item, amount, building), edited in
// memory and written as one record of "bs" with its instalment settings
// cleared. A budget generated definitively cannot be changed.
#pragma once

#include "budget/FinestraBilancio.h"
#include "platform/Currency.h"
#include "storage/records/DatiStraordinario.h"

#include <QComboBox>
#include <QLabel>
#include <optional>
#include <vector>

class QTableWidget;

namespace zp {

// A line of an extraordinary budget as the window holds it.
struct RigaStraordinario {
    QString voce;          // the item's key
    Currency importo;
    QString tabella;       // the item's table's description
    QString ambito;        // "Singolo edificio" or "Supercondominio "
    QString nome_edificio;
    QString edificio;      // "01".. or empty
};

// The key of a budget: the first 29 characters of its description.
QString ChiaveStraordinario(const QString& descrizione);

// Reads a budget of "bs" by its key (opened and closed here).
std::optional<DatiStraordinario> LeggiStraordinario(const QString& chiave);

// The lines of a budget record: every slot whose amount is not 0, with the
// table, scope and building name of its item (messages for a missing item
// or table, the line kept all the same).
std::vector<RigaStraordinario> RigheStraordinario(const DatiStraordinario& bilancio);

// Writes the budget under ChiaveStraordinario(descrizione) with the lines in
// slots 0.. and the instalment settings at 0. Refused (false, with the
// message) when it has been generated definitively; false after a failed
// write (reported).
bool SalvaStraordinario(const QString& descrizione, const std::vector<RigaStraordinario>& righe);

QString MessaggioStraordinarioDefinitivo();

class REGSTRA : public FinestraBilancio {
    Q_OBJECT

public:
    REGSTRA();
    QComboBox* Combo3 = nullptr;    // description
    QComboBox* combo1 = nullptr;    // expense item
    CampoNumero* text2 = nullptr;   // amount
    QLabel* Label3 = nullptr;       // the item's table
    QLabel* Label7 = nullptr;       // the item's scope
    QComboBox* Combo2 = nullptr;    // building
    QComboBox* Combo200 = nullptr;  // hidden: building codes
    QTableWidget* TDBGrid1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Inserisci"
    QPushButton* Command2 = nullptr; // "&Elimina riga"
    QPushButton* Command3 = nullptr; // "&Registra"
    QPushButton* Command4 = nullptr; // "&Annulla"

    void combo1_Click();
    void Combo3_LostFocus();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    const std::vector<RigaStraordinario>& Righe() const { return righe_; }

private:
    void Mostra(int riga_corrente = -1);
    std::vector<RigaStraordinario> righe_;
    QLabel* label6_ = nullptr;
    QLabel* label8_ = nullptr;
};

} // namespace zp
