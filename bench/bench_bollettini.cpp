// Selection of the due dates of a slip run against a raw scan of the ledger:
//   selection  Seleziona_scadenze over a ledger of 12,000 rows (10,000 of
//              them selected: ordinary instalments of 1,000 persons), each
//              with its person's name, then ordinades by name and date;
//   raw        the same ledger read whole in the order of its unit-and-date
//              index, every row converted to its record, nothing else.
// After a warm-up the runs of the two take turns. Prints each figure and
// the "... ratio <n>" line with its bound: selection over raw; returns 1
// when the ratio passes it.
#include "slips/SelezioneScadenze.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr int kScadenzeScelte = 10000;
constexpr int kAltreRighe = 2000;
constexpr int kPersone = 1000;

bool PreparaLedger()
{
    using namespace zp;
    if (!prova::CreaArchivi({"sd", "pp"})) return false;
    GruppoScritture gruppo;
    Apri_pp();
    for (int p = 1; p <= kPersone; ++p) {
        DatiNominativo n;
        // Names not in code order, so that the sort has work to do.
        n.nominativo = "Persona " + std::to_string((p * 7919) % 100003);
        Scrivi(arch_pp, prova::Cifre(p, 5), n, 1);
    }
    Chiudi_pp();
    Apri_sd();
    const char* date[] = {"20240401", "20240701", "20241001", "20250101"};
    for (int i = 1; i <= kScadenzeScelte + kAltreRighe; ++i) {
        DatiScadenza s;
        const int persona = 1 + (i * 37) % kPersone;
        s.data = date[i % 4];
        s.data_scadenza = s.data;
        s.codice_nominativo = prova::Cifre(persona, 5).toStdString();
        s.nominativo_data = s.codice_nominativo + s.data;
        s.codice_unita = prova::Cifre(1000 + persona, 5).toStdString();
        s.unita_data = s.codice_unita + s.data;
        s.descrizione = "Rata preventivo";
        // The rows beyond the selected ones are payments.
        s.tipo = i <= kScadenzeScelte ? TipoScadenza_RataPreventivo : TipoScadenza_Pagamento;
        s.addebito = i <= kScadenzeScelte ? 100.0 + i % 50 : 0.0;
        Scrivi(arch_sd, prova::Cifre(i, 8), s, 1);
    }
    Chiudi_sd();
    return gruppo.Conferma() == 0;
}

void Selezione(benchmark::State& stato)
{
    zp::CriteriSelezione criteri;
    criteri.tutte = true;
    for (auto _ : stato) {
        auto scelte = zp::Seleziona_scadenze(criteri);
        zp::ordinades(scelte);
        if (scelte.size() != static_cast<size_t>(kScadenzeScelte))
            stato.SkipWithError("wrong selection");
        benchmark::DoNotOptimize(scelte.data());
    }
}

void Grezzo(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        Apri_sd();
        DatiScadenza s;
        QString chiave;
        int n = 0;
        Inizio(arch_sd, 5);
        while (LeggiSuccessivo(arch_sd, 5, s, &chiave) == 0)
            ++n;
        Chiudi_sd();
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prova::PreparaDati(dir, "bench_bollettini", PreparaLedger))
        return 1;
    auto tempi = prova::MisuraTempi(argc, argv, {{"raw", Grezzo}, {"selection", Selezione}},
                                    {.iterazioni = 10, .riscaldamento = 0.05, .ripetizioni = 7}, true);
    prova::StampaRapporto("slips, selection and order of " + std::to_string(kScadenzeScelte) +
                              " due dates, against a scan of sd",
                          tempi["selection"], tempi["raw"], 2);
    return prova::EsitoLimiti();
}
