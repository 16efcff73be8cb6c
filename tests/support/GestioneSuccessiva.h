// Test helper: the next period of the period in use opened as the window
// opens it ("Gestione 2026", the year 2026), and the period in use
// consolidated into it. The test file that uses it includes
// "closing/AperturaGestione.h" and "closing/Consolidamento.h" too (their
// library).
#pragma once

#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "closing/ScadenzeApertura.h"

#include <QString>

namespace zp::test {

// The next period, "Gestione 2026" of 2026 (the counters of the period in
// use open under arch_pr); true when made.
inline bool ApriGestione2026()
{
    DatiAperturaGestione d;
    d.descrizione = QStringLiteral("Gestione 2026");
    d.data_inizio = QStringLiteral("01/01/2026");
    d.data_fine = QStringLiteral("31/12/2026");
    return Apri_gestione_successiva(d);
}

// The consolidation of the period in use into the next one, with one
// opening instalment on 31 January 2026; true when done.
inline bool ConsolidaIn2026()
{
    OpzioniConsolidamento o;
    o.piano.numero_rate = 1;
    o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 1);
    o.elenchi = LeggiElenchiConsolidamento();
    return Consolida(o).riuscito;
}

} // namespace zp::test
