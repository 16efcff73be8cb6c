// STACONS2 "Ripartizione bilancio consuntivo dettagliato per tabella": the
// final balance in the spreadsheet with a pair of columns per allocation
// table (the unit's value and each person's share of the table's
// expenses), then the individual expenses, total expenses, payments,
// credits and balance of every person. The tables whose expenses total 0
// lose their columns.
#pragma once

#include "budget/FinestraBilancio.h"
#include "closing/Consuntivo.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <map>

namespace zp {

class FoglioModello;

// The tables of the report: every table of "tab" in key order but the
// meters tables.
std::vector<std::pair<int, DatiTabella>> TabelleConsuntivo(const Consuntivo& c);

// The value of unit `unita` (an index into c.Esito().unita) in a table as
// the sheet shows it: "##0.000" (its base table's value for a mixed table),
// persons "##0"; empty for a table number beyond the units' values.
QString ValoreTabellaConsuntivo(const Consuntivo& c, size_t unita, const DatiTabella& t, int numero);

// Fills the sheet from a computation already run (with the expenses of kind
// 1 left to this report): each table's expenses are allocated here, in
// memory. Returns the row of "Totali".
int FoglioConsuntivoTabelle(FoglioModello& f, const Consuntivo& c, bool dividi_subentri,
                            const std::map<QString, QString>& nomi);

class STACONS2 : public FinestraBilancio {
    Q_OBJECT

public:
    STACONS2();
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();
};

} // namespace zp
