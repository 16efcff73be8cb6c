// Filling the lists of the print forms for a list of persons (BOLL7) on
// 5,000 units, "Entrambi" with the co-owners: every unit's owner, its
// tenant (every other unit) and its co-owners (every fifth unit has two),
// against one plain reading: every record of edi read once in primary-key
// order and one keyed read of pp for every person the units name.
// After a warm-up the runs of the two take turns. Prints each figure and
// the "... ratio <n>" line with its bound: the window's fill time over the
// plain reading's; returns 1 when the ratio passes it.
#include "slips/BOLL7.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "units/SelezioneDestinatari.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr int kUnitaBoll7 = 5000;

// Every unit read once, and each person it names read by key.
void LetturaBoll7(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(prova::LeggiUnitaEPersone(true));
}

// The window's two lists filled and ticked, as a click of an option does.
void ListeBoll7(benchmark::State& stato)
{
    zp::BOLL7 finestra;
    finestra.Selezione()->Comproprietari()->setChecked(true);
    for (auto _ : stato) {
        finestra.Selezione()->Riempi();
        benchmark::DoNotOptimize(finestra.Selezione()->List2());
    }
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    QTemporaryDir dir;
    zp::data_oggi = QStringLiteral("15/03/2024");
    // kUnitaBoll7 units in 5 buildings, and the print-form archive the
    // window lists (empty).
    if (!prova::PreparaDati(dir, "bench_bollpersone", [] {
            return prova::PreparaUnitaEPersone(kUnitaBoll7, true) && prova::CreaArchivi({"modulo"});
        }))
        return 1;

    auto tempi = prova::MisuraTempi(argc, argv, {{"lettura", LetturaBoll7}, {"liste", ListeBoll7}},
                                    {.iterazioni = 3, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    prova::StampaRapporto("BOLL7 lists filled, " + std::to_string(kUnitaBoll7) + " units, against a read of edi and pp",
                          tempi["liste"], tempi["lettura"], 2);
    return prova::EsitoLimiti();
}
