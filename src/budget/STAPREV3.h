// STAPREV3 "Ripartizione bilancio preventivo dettagliato per tabella": the
// allocation of the ordinary budget to the units broken down by table in
// the spreadsheet: per unit its line, its owner's and its tenant's row; per
// table the unit's value and the amounts; a total column, a totals row and,
// on request, the balances brought forward.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QProgressBar>
#include <functional>

namespace zp {

class FoglioModello;

// Fills the sheet; with `saldi` the balance column. `avanzamento` is told
// each budget line allocated. Writes the units' work fields (each unit
// once): zero in six of them and the last table's amounts in
// `ripartite_*`. Returns the row of the totals.
int CompilaRipartizioneTabelle(FoglioModello& f, bool saldi, const std::function<void()>& avanzamento = {});

class STAPREV3 : public FinestraBilancio {
    Q_OBJECT

public:
    STAPREV3();
    QCheckBox* Check1 = nullptr; // "Mostra anche saldo precedente gestione"
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
};

} // namespace zp
