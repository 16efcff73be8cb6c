// STAPREV2 "Stampa ripartizione bilancio preventivo": one spreadsheet row
// per unit with what it owes under the ordinary budget, recomputed from the
// current lines at every fill; eleven boxes choose the columns.
#pragma once

#include "budget/FinestraBilancio.h"
#include "storage/records/DatiGestione.h"

#include <QCheckBox>
#include <array>

namespace zp {

class FoglioModello;

// The owner's or tenant's instalment shown for a budget total: the equal
// plan's instalment with the rounding the period record stores
// (`arrotondamento` 1.0 ticked, 0.0 not, any other value as divided); 0 for
// a manual plan or a plan without instalments.
Currency RataMostrata(double totale, const DatiGestione& gestione);

// Recomputes every unit's budget totals from the current lines and writes
// the units (each once, in one group of writes), as a generation does.
// False after a failed write (reported).
bool Ricalcola_ripartizione();

// Fills the sheet with the ticked columns (`colonne`[0..10] for Check1 to
// Check11) from the units and the period record; returns the last row.
int CompilaRipartizioneUnita(FoglioModello& f, const std::array<bool, 11>& colonne, const DatiGestione& gestione);

class STAPREV2 : public FinestraBilancio {
    Q_OBJECT

public:
    STAPREV2();
    std::array<QCheckBox*, 12> Check{}; // Check[1]..Check[11]
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
};

} // namespace zp
