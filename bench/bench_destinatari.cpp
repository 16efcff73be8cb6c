// Filling the recipient lists of the letters, the e-mails and the labels
// ("Entrambi": every unit's owner and tenant) on 10,000 units, against one
// plain reading: every record of edi read once in primary-key order and one
// keyed read of pp for every person the units name.
// The fill is measured as the engine that builds the lines in both orders
// and as the window's two lists filled and ticked. Prints each figure and
// one "... ratio <n>" line for each: its time over the plain reading's.
#include "units/Destinatari.h"
#include "units/SelezioneDestinatari.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kUnita = 10000;

// Every unit read once, and each person it names read by key.
void LetturaGrezza(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(prova::LeggiUnitaEPersone(false));
}

void Riempimento(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::Elenco_destinatari(zp::SceltaDestinatari::Entrambi, false, zp::rec_condo));
}

// The lists of the window: both filled, every line ticked.
void Liste(benchmark::State& stato)
{
    zp::SelezioneDestinatari selezione{zp::NomiSelezione{}};
    for (auto _ : stato) {
        selezione.Riempi();
        benchmark::DoNotOptimize(selezione.List2());
    }
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    QTemporaryDir dir;
    // kUnita units in 10 buildings, each with its owner, every other one
    // with a tenant too.
    if (!prova::PreparaDati(dir, "bench_destinatari",
                            [] { return prova::PreparaUnitaEPersone(kUnita, false); }))
        return 1;
    // Read through once before the measures.
    for (int giro = 0; giro < 2; ++giro)
        zp::Elenco_destinatari(zp::SceltaDestinatari::Entrambi, false, zp::rec_condo);

    auto tempi = prova::MisuraTempi(argc, argv, {{"lettura", LetturaGrezza}, {"elenchi", Riempimento}, {"liste", Liste}},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    const std::string unita = std::to_string(kUnita);
    prova::StampaRapporto("Elenchi dei destinatari, " + unita + " unita, against a read of edi and pp",
                          tempi["elenchi"], tempi["lettura"], 3);
    prova::StampaRapporto("Liste della finestra riempite, " + unita + " unita, against a read of edi and pp",
                          tempi["liste"], tempi["lettura"], 3);
    return prova::EsitoLimiti();
}
