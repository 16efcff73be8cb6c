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

// The key a new budget is stored under: the first 29 characters of its
// description, which is taken without the blanks at its ends, and without
// a blank the cut leaves at the end. The description typed again as it was
// (blanks around it or not, whole or cut) gives the same key.
QString ChiaveStraordinario(const QString& descrizione);

// The budget that `descrizione` names in the archive open on `bs`: the one
// stored under the description's first 29 characters as they stand (a key
// chosen from the list of the budgets), else the one stored under its key
// (ChiaveStraordinario), else one stored by an earlier version under a key
// with blanks at its ends that gives the same key. 0 with the key it is
// stored under and its record, 1 when there is none, else the store's
// status.
int16_t TrovaStraordinario(int32_t bs, const QString& descrizione, QString& chiave, DatiStraordinario& letto);

// Reads the budget that `descrizione` names (TrovaStraordinario; "bs"
// opened and closed here).
std::optional<DatiStraordinario> LeggiStraordinario(const QString& descrizione);

// The lines of a budget record: every slot whose amount is not 0, with the
// table, scope and building name of its item (messages for a missing item
// or table, the line kept all the same).
std::vector<RigaStraordinario> RigheStraordinario(const DatiStraordinario& bilancio);

// Writes the budget that `descrizione` names with the lines in slots 0..
// and the instalment settings at 0: over the one registered
// (TrovaStraordinario), under the key it has, else as a new one under
// ChiaveStraordinario(descrizione). Refused (false, with the message) when
// it has been generated definitively; false after a failed write
// (reported).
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
