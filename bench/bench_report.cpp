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
#include "RaccoltaTempi.h"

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
    for (const char* b : {"mc", "spe", "bp", "pr"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0) return false;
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
    for (int i = 1; i <= kRegistrazioniReport; ++i) {
        DatiMovimento m;
        char data[16];
        std::snprintf(data, sizeof data, "2024%02d%02d", 1 + (i * 7) % 12, 1 + (i * 13) % 28);
        m.data = data;
        m.descrizione = "Registrazione " + std::to_string(i);
        const int k = i % 10;
        m.tipo = k < 6 ? 1 : k < 8 ? 3 : k == 8 ? 7 : 5;
        if (m.tipo == 7 || m.tipo == 5) m.dare = 50;
        else m.avere = 100 + i % 37;
        m.voce_spesa = m.tipo == 5 ? "" : Voce_report(1 + i % kVociReport);
        m.voce_data = m.voce_spesa + m.data;
        Scrivi(h, ChiaveContatore(QStringLiteral("mc"), i), m, 1);
    }
    ChiudiArchivio(h);
    return true;
}

void Scansione_report(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        int n = 0;
        Apri_mc();
        Inizio(arch_mc, 1);
        DatiMovimento m;
        while (LeggiSuccessivo(arch_mc, 1, m) == 0)
            ++n;
        Chiudi_mc();
        benchmark::DoNotOptimize(n);
    }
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
    if (!dir.isValid()) return 1;
    zp::cartella_dati = dir.path() + QLatin1Char('/');
    zp::codice_condominio = QStringLiteral("001");
    zp::codice_gestione = QStringLiteral("01");
    zp::rec_param = zp::Parametri{};
    zp::gestione_euro = 1;
    if (!Prepara_report()) {
        std::fprintf(stderr, "bench_report: the archives could not be prepared\n");
        return 1;
    }
    auto registra = [](const char* nome, void (*f)(benchmark::State&)) {
        benchmark::RegisterBenchmark(nome, f)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    registra("scan", Scansione_report);
    registra("journal", Giornale_report);
    registra("STAT1", Stat1_report);
    registra("STAT2", Stat2_report);
    benchmark::Initialize(&argc, argv);
    RaccoltaTempi raccolta;
    benchmark::RunSpecifiedBenchmarks(&raccolta);
    benchmark::Shutdown();

    const double grezza = raccolta.tempi["scan"];
    if (grezza > 0)
        for (const char* nome : {"journal", "STAT1", "STAT2"})
            std::printf("%s, %d registrazioni e %d voci / lettura di mc: ratio %.2f\n", nome, kRegistrazioniReport,
                        kVociReport, raccolta.tempi[nome] / grezza);
    return 0;
}
