// The MAV file of a large ledger: 12,000 rows in "sd", 10,000 of them
// ordinary-budget instalments of 1,000 persons (ten units' instalments
// each), the rest extraordinary instalments and charges.
//   mav       the emission without the window: the instalments selected
//             along the unit-and-date index with their persons, sorted by
//             name and date, and the file built and written;
// against a raw pass over the same archive:
//   mav raw   one scan of the whole "sd" along the unit-and-date index.
// Prints Google Benchmark's table, then one "... ratio <n>" line.
#include "slips/EmissioneMav.h"
#include "slips/FileMav.h"
#include "slips/SelezioneScadenze.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "RaccoltaTempi.h"
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zp;

constexpr int kPersone = 1000;
constexpr int kRatePersona = 10;
constexpr int kAltreRighe = 2000;

QString Chiave(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

DatiScadenza Riga(const QString& persona, const QString& unita, const QString& data, int16_t tipo, double addebito)
{
    DatiScadenza s;
    s.data = data.toStdString();
    s.codice_nominativo = persona.toStdString();
    s.nominativo_data = s.codice_nominativo + s.data;
    s.codice_unita = unita.toStdString();
    s.unita_data = s.codice_unita + s.data;
    s.descrizione = "Rata bilancio preventivo";
    s.tipo = tipo;
    s.soggetto = TipoPagante_Proprietario;
    s.addebito = addebito;
    s.data_scadenza = s.data;
    return s;
}

void Prepara(const QString& cartella)
{
    cartella_dati = cartella;
    codice_condominio = QStringLiteral("001");
    codice_gestione = QStringLiteral("01");
    gestione_euro = 1;
    data_oggi = QStringLiteral("15/03/2015");
    rec_param = Parametri{};
    rec_condo = DatiCondominio{};
    rec_condo.descrizione = "Condominio Aurora";
    rec_condo.citta = "Milano";
    for (const char* b : {"sd", "pp"}) CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b));
    int32_t pp = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp);
    int32_t sd = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd);
    GruppoScritture gruppo;
    int n = 0;
    for (int c = 1; c <= kPersone; ++c) {
        const QString persona = QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
        DatiNominativo p;
        // Names in another order than the codes, so that the sort has work.
        p.nominativo = "Persona " + std::to_string((c * 7919) % kPersone);
        p.codice_fiscale = "RSSMRA70A01F205X";
        p.indirizzo = "Via Roma " + std::to_string(c);
        p.cap = "20100";
        p.citta = "Milano";
        p.provincia = "MI";
        Scrivi(pp, persona, p, 0);
        const QString unita = QStringLiteral("01%1").arg(c, 3, 10, QLatin1Char('0'));
        for (int r = 0; r < kRatePersona; ++r)
            Scrivi(sd, Chiave(++n),
                   Riga(persona, unita, QStringLiteral("2015%1%2").arg(r + 1, 2, 10, QLatin1Char('0')).arg(r + 1 + c % 17, 2, 10, QLatin1Char('0')),
                        TipoScadenza_RataPreventivo, 150.25 + c),
                   0);
        for (int r = 0; r < kAltreRighe / kPersone; ++r)
            Scrivi(sd, Chiave(++n),
                   Riga(persona, unita, QStringLiteral("20150615"),
                        r % 2 ? TipoScadenza_Addebito : TipoScadenza_RataStraordinario, 80),
                   0);
    }
    gruppo.Conferma();
    ChiudiArchivio(sd);
    ChiudiArchivio(pp);
}

QString g_file;

void BM_mav(benchmark::State& state)
{
    size_t mav = 0;
    for (auto _ : state) {
        const std::vector<RataMav> rate = *RateMavOrdinate({TipoSelezione::Preventivo, true, {}, {}, {}});
        const ContenutoFileMav f = CompilaFileMav({QStringLiteral("A1B2C"), QStringLiteral("3069"),
                                                   QStringLiteral("1600"), QStringLiteral("CONDOMINI")},
                                                  true, rec_condo, rate, DataCreazioneMav(data_oggi));
        ScriviFileMav(g_file, f.dati);
        mav = f.scritte.size();
    }
    state.counters["mav"] = static_cast<double>(mav);
}

void BM_mav_raw(benchmark::State& state)
{
    for (auto _ : state) {
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QStringLiteral("sd")), h);
        Inizio(h, 5);
        DatiScadenza r;
        int n = 0;
        while (LeggiSuccessivo(h, 5, r) == 0) ++n;
        benchmark::DoNotOptimize(n);
        state.counters["rows"] = n;
        ChiudiArchivio(h);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zp::ImpostaRispostaMessaggio([](const QString& testo, int16_t, const QString&) {
        std::fprintf(stderr, "message: %s\n", testo.toStdString().c_str());
        return int16_t(6);
    });
    QTemporaryDir dir;
    Prepara(QDir(dir.path()).absolutePath() + QLatin1Char('/'));
    g_file = QDir(dir.path()).absoluteFilePath(QStringLiteral("MAV.TXT"));

    // Warmed up, repeated in turns and the median kept: the machine's load
    // weighs on both figures alike.
    using Misura = void (*)(benchmark::State&);
    const std::pair<const char*, Misura> misure[] = {{"mav", BM_mav}, {"mav_raw", BM_mav_raw}};
    for (const auto& [nome, f] : misure)
        benchmark::RegisterBenchmark(nome, f)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    std::vector<char*> argomenti(argv, argv + argc);
    char alternati[] = "--benchmark_enable_random_interleaving=true";
    argomenti.insert(argomenti.begin() + 1, alternati);
    int n_argomenti = static_cast<int>(argomenti.size());
    benchmark::Initialize(&n_argomenti, argomenti.data());
    RaccoltaTempi raccolta;
    benchmark::RunSpecifiedBenchmarks(&raccolta);
    benchmark::Shutdown();
    const double a = raccolta.tempi["mav"];
    const double b = raccolta.tempi["mav_raw"];
    if (a > 0 && b > 0)
        std::printf("mav (selection, sort and file of 10000 instalments of 12000 rows) ratio %.2f\n", a / b);
    return 0;
}
