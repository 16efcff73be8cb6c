// The MAV file of a large ledger: 12,000 rows in "sd", 10,000 of them
// ordinary-budget instalments of 1,000 persons (ten units' instalments
// each), the rest extraordinary instalments and charges.
//   mav       the emission without the window: the instalments selected
//             along the unit-and-date index with their persons, sorted by
//             name and date, and the file built and written (synced);
// against its physical limit:
//   limite    plain SQLite (LimiteSqlite): "sd" read whole along the
//             unit-and-date index and "pp" read whole, and the same file
//             written with the same durability (ScriviFileDurevole).
// After a warm-up the runs of the two take turns. Prints Google
// Benchmark's table, then the "... ratio <n>" line with its bound; returns
// 1 when the ratio passes it.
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

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "LimiteSqlite.h"
#include "MisureComuni.h"
#include <memory>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zp;

constexpr int kPersone = 1000;
constexpr int kRatePersona = 10;
constexpr int kAltreRighe = 2000;

void Prepara(const QString& cartella)
{
    prova::ImpostaCondominio(cartella);
    data_oggi = QStringLiteral("15/03/2015");
    rec_condo.descrizione = "Condominio Aurora";
    rec_condo.citta = "Milano";
    prova::CreaArchivi({"sd", "pp"});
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
            Scrivi(sd, prova::Cifre(++n),
                   prova::RigaScadenza(persona, unita, QStringLiteral("2015%1%2").arg(r + 1, 2, 10, QLatin1Char('0')).arg(r + 1 + c % 17, 2, 10, QLatin1Char('0')),
                        TipoScadenza_RataPreventivo, 150.25 + c, 0, "Rata bilancio preventivo"),
                   0);
        for (int r = 0; r < kAltreRighe / kPersone; ++r)
            Scrivi(sd, prova::Cifre(++n),
                   prova::RigaScadenza(persona, unita, QStringLiteral("20150615"),
                        r % 2 ? TipoScadenza_Addebito : TipoScadenza_RataStraordinario, 80, 0,
                        "Rata bilancio preventivo"),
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

std::unique_ptr<prova::LimiteSqlite> g_limite;
QByteArray g_contenuto; // the file as the emission writes it

void BM_mav_limite(benchmark::State& state)
{
    const QString sd = NomeArchivio(QStringLiteral("sd")), pp = NomeArchivio(QStringLiteral("pp"));
    for (auto _ : state) {
        g_limite->Inizia({});
        benchmark::DoNotOptimize(g_limite->Leggi(sd, 5));
        benchmark::DoNotOptimize(g_limite->Leggi(pp));
        g_limite->Finisci();
        prova::ScriviFileDurevole(g_file + QStringLiteral(".limite"), g_contenuto);
    }
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir;
    Prepara(prova::CartellaDati(dir));
    g_file = QDir(dir.path()).absoluteFilePath(QStringLiteral("MAV.TXT"));

    g_limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(dir));
    if (!g_limite->Conserva(NomeArchivio(QStringLiteral("sd"))) || !g_limite->Conserva(NomeArchivio(QStringLiteral("pp"))))
        return 1;
    {
        // One emission gives the file the limit writes.
        const std::vector<RataMav> rate = *RateMavOrdinate({TipoSelezione::Preventivo, true, {}, {}, {}});
        g_contenuto = CompilaFileMav({QStringLiteral("A1B2C"), QStringLiteral("3069"), QStringLiteral("1600"),
                                      QStringLiteral("CONDOMINI")},
                                     true, rec_condo, rate, DataCreazioneMav(data_oggi))
                          .dati;
    }

    // Warmed up, repeated in turns and the fastest run kept: the machine's load
    // weighs on both figures alike.
    auto tempi = prova::MisuraTempi(argc, argv, {{"mav", BM_mav}, {"mav_limite", BM_mav_limite}},
                                    {.riscaldamento = 0.3, .ripetizioni = 7}, true);
    prova::StampaRapporto("mav, selection, sort and file of 10000 instalments of 12000 rows, against plain SQLite",
                          tempi["mav"], tempi["mav_limite"], 3);
    return prova::EsitoLimiti();
}
