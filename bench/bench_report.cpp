// The accounting journal and the two expense statistics against one plain
// reading of the registrations:
//   scan       every record of mc read once through its date index;
//   journal    the printed line of every registration of the period,
//              built as the registration is read (as the print does);
//   STAT1      the expense items summed (items found by a hash);
//   STAT2      the same with the budget lines and the to-date part;
// on 100,000 registrations over 1,000 items.
// Prints each figure and one "... ratio <n>" line per engine: its time over
// the raw scan's.
#include "reports/GiornaleContabile.h"
#include "reports/StatisticheSpese.h"
#include "reports/UtilizzoPreventivo.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiVoceSpesa.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRegistrazioniReport = 100000;
constexpr int kVociReport = 1000;

std::string Voce_report(int v)
{
    char testo[32];
    std::snprintf(testo, sizeof testo, "Voce %04d", v);
    return testo;
}

bool Prepara_report()
{
    using namespace zp;
    if (!prova::CreaArchivi({"mc", "spe", "bp", "pr"})) return false;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
    for (int v = 1; v <= kVociReport; ++v) {
        DatiVoceSpesa r;
        r.descrizione = Voce_report(v);
        r.tipo_voce = static_cast<int16_t>(v % 10 == 0 ? 2 : v % 2);
        Scrivi(h, QString::fromStdString(r.descrizione), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("bp")), h) != 0) return false;
    for (int v = 1; v <= kVociReport; ++v) {
        DatiRigaPreventivo r;
        r.voce_spesa = Voce_report(v);
        r.importo = 1000 + v;
        Scrivi(h, QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("mc")), h) != 0) return false;
    for (int i = 1; i <= kRegistrazioniReport; ++i)
        Scrivi(h, ChiaveContatore(QStringLiteral("mc"), i), prova::Registrazione2024(i, Voce_report(1 + i % kVociReport)),
               1);
    ChiudiArchivio(h);
    return true;
}

void Giornale_report(benchmark::State& stato)
{
    for (auto _ : stato) {
        qsizetype caratteri = 0;
        zp::Scorri_giornale(QStringLiteral("20240101"), QStringLiteral("20241231"),
                            [&caratteri](zp::DatiMovimento& m) { caratteri += zp::Riga_giornale(m).size(); });
        benchmark::DoNotOptimize(caratteri);
    }
}

void Stat1_report(benchmark::State& stato)
{
    for (auto _ : stato) {
        std::vector<zp::VoceStatistica> voci = zp::Voci_statistica(true);
        zp::Somma_spese_voci(voci, QStringLiteral("99999999"));
        benchmark::DoNotOptimize(voci);
    }
}

void Stat2_report(benchmark::State& stato)
{
    for (auto _ : stato) {
        std::vector<zp::VoceStatistica> voci = zp::Voci_statistica(false);
        zp::Somma_preventivo_voci(voci);
        benchmark::DoNotOptimize(zp::Somma_spese_voci(voci, QStringLiteral("20240615")));
        benchmark::DoNotOptimize(voci);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prova::PreparaDati(dir, "bench_report", Prepara_report)) return 1;
    // The runs of the four in turns: the scan is the common denominator, and
    // a load that comes and goes must weigh on it as on the others.
    auto tempi = prova::MisuraTempi(argc, argv,
                                    {{"scan", prova::ScansioneMc},
                                     {"journal", Giornale_report},
                                     {"STAT1", Stat1_report},
                                     {"STAT2", Stat2_report}},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    for (const char* nome : {"journal", "STAT1", "STAT2"})
        prova::StampaRapporto(std::string(nome) + ", " + std::to_string(kRegistrazioniReport) + " registrazioni e " +
                                  std::to_string(kVociReport) + " voci, against a read of mc",
                              tempi[nome], tempi["scan"], 2);
    return prova::EsitoLimiti();
}
