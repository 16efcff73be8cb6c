// The expense statement by item against one plain reading of the
// registrations:
//   statement  the rows by item (CaricaVociPerCategoria): the items read in
//              category order, then every registration added to its item
//              found by key;
//   scan       every record of mc read once through its date index;
// on 50,000 registrations and 500 items. Prints each figure and one
// "... ratio <n>" line: the statement's time over the raw scan's.
#include "reports/RendicontoSpese.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiVoceSpesa.h"

#include <benchmark/benchmark.h>
#include "RaccoltaTempi.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRegistrazioniRend = 50000;
constexpr int kVociRend = 500;

bool PreparaRendiconto()
{
    using namespace zp;
    for (const char* b : {"mc", "spe", "tab", "pr"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0) return false;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
    for (int v = 1; v <= kVociRend; ++v) {
        DatiVoceSpesa r;
        r.descrizione = "Voce " + std::to_string(v);
        r.categoria = "Categoria " + std::to_string(v % 20);
        r.categoria_descrizione = CategoriaDescrizioneVoce(r.categoria, r.descrizione);
        r.tipo_voce = static_cast<int16_t>(v % 10 == 0 ? 2 : v % 7 == 0 ? 1 : 0);
        Scrivi(h, QString::fromStdString(r.descrizione), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("mc")), h) != 0) return false;
    for (int i = 1; i <= kRegistrazioniRend; ++i) {
        DatiMovimento m;
        char data[16];
        std::snprintf(data, sizeof data, "2024%02d%02d", 1 + (i * 7) % 12, 1 + (i * 13) % 28);
        m.data = data;
        m.descrizione = "Registrazione " + std::to_string(i);
        const int k = i % 10;
        m.tipo = k < 6 ? 1 : k < 8 ? 3 : k == 8 ? 7 : 5;
        if (m.tipo == 7 || m.tipo == 5) m.dare = 50;
        else m.avere = 100 + i % 37;
        m.voce_spesa = m.tipo == 5 ? "" : "Voce " + std::to_string(1 + i % kVociRend);
        m.voce_data = m.voce_spesa + m.data;
        Scrivi(h, ChiaveContatore(QStringLiteral("mc"), i), m, 1);
    }
    ChiudiArchivio(h);
    return true;
}

void ScansioneGrezzaRend(benchmark::State& stato)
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

void RendicontoVoci(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::CaricaVociPerCategoria());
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
    if (!PreparaRendiconto()) {
        std::fprintf(stderr, "bench_rendiconto: the archives could not be prepared\n");
        return 1;
    }
    zp::CaricaVociPerCategoria();

    auto registra = [](const char* nome, void (*f)(benchmark::State&)) {
        benchmark::RegisterBenchmark(nome, f)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    registra("scan", ScansioneGrezzaRend);
    registra("statement", RendicontoVoci);
    benchmark::Initialize(&argc, argv);
    RaccoltaTempi raccolta;
    benchmark::RunSpecifiedBenchmarks(&raccolta);
    benchmark::Shutdown();

    const double grezza = raccolta.tempi["scan"];
    if (grezza > 0)
        std::printf("Rendiconto per voce, %d registrazioni e %d voci / lettura di mc: ratio %.2f\n",
                    kRegistrazioniRend, kVociRend, raccolta.tempi["statement"] / grezza);
    return 0;
}
