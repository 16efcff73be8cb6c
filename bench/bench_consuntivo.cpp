// The final balance of an office-sized year (AnnoUfficio: units in
// buildings of 100, 20 registrations and 28 ledger rows per unit, 20
// tables) at 1,000 and at 2,000 units, each against its physical limit:
//   consuntivo   the computation: every registration allocated, every unit
//                written once, in one group;
//   limite       plain SQLite (LimiteSqlite), the least work for the same
//                result: edi, spe, tab, ted, mc and sd read whole in key
//                order (each row's key and record), the record of every
//                unit the computation changed rewritten (its index keys are
//                the same) in one synced transaction.
//   riferimento  what the limit is held to (within 10%, fresh processes):
//                the same rows read and written plainly, one connection
//                on the archives with SQLite's default caches, one
//                transaction.
// Its ratio must stay the same from 1,000 to 2,000 units (linear in its
// data). And the sheet per table, on 1,000 units in two buildings with
// 5,000 registrations:
//   stacons2     the computation, then the sheet of 20 tables (each table's
//                expenses allocated again by themselves);
//   limite       the same limit as the final balance's, and the sheet's
//                cells (content and look) set again as the program left
//                them.
// Every run starts from the same archives (kept before the first run, put
// back outside the time); after a warm-up the runs of all the figures take
// turns. Then each figure again as a user runs it once: each run a fresh
// process on a fresh copy of the folder, the runs of the program and of its
// limit taking turns, the median of each (the limit of the sheet reads the
// cells it sets from a file before its time; both processes have their
// fonts loaded, as a program showing its window has). Prints Google
// Benchmark's table, then one "... ratio <n>" line per figure with its
// bound; returns 1 when a ratio passes its bound.
#include "closing/Consuntivo.h"
#include "closing/STACONS2.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include "LimiteSqlite.h"
#include "MisureComuni.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zp;

const char* const kLetti[] = {"edi", "spe", "tab", "ted", "mc", "sd"};

std::vector<QString> Letti()
{
    std::vector<QString> letti;
    for (const char* b : kLetti)
        letti.push_back(NomeArchivio(QLatin1String(b)));
    return letti;
}

bool Calcola()
{
    return CalcolaConsuntivo(OpzioniConsuntivo{}).scritto;
}

// One year of the benchmark in a data folder of its own.
struct Anno {
    explicit Anno(const prova::AnnoUfficio& a) : anno(a) {}
    prova::AnnoUfficio anno;
    QTemporaryDir dir;
    DatiCondominio condominio;
    std::unique_ptr<prova::LimiteSqlite> limite;

    // The program's globals on this year, its archives as they were kept.
    void Inizio()
    {
        prova::ImpostaGestione2015(prova::CartellaDati(dir));
        rec_condo = condominio;
        limite->Ripristina();
    }

    prova::CartellaFresca fresca;

    // The globals of the program on a copy of this year's folder.
    void Globali(const QString& cartella) const
    {
        prova::ImpostaGestione2015(cartella);
        rec_condo = anno.Condominio();
    }

    bool Prepara()
    {
        if (!prova::PreparaDati(dir, "bench_consuntivo", [this] { return anno.Prepara(); }))
            return false;
        condominio = rec_condo;
        limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(dir));
        return prova::PreparaLimite(*limite, Letti(), [] {}, Calcola);
    }
};

// Seven: the limit is held to its reference within 10%, and with five
// fresh runs each the median of two nearly equal programs still moved by
// some 6% from one run of the benchmark to the next.
constexpr int kRipetizioniFresche = 7;
// The file of the sheet's cells in the folder of the sheet's year.
const QString kCelle = QStringLiteral("limite/celle.dat");

Anno g_mille({.unita = 1000}), g_duemila({.unita = 2000});
Anno g_tabelle({.unita = 1000, .per_edificio = 500, .registrazioni = 5, .scadenze = 12});
std::vector<std::pair<uint64_t, FoglioCella>> g_celle; // the sheet of stacons2
bool g_tieni_celle = false;                             // the next run of stacons2 keeps its cells

bool EseguiStacons2()
{
    OpzioniConsuntivo o;
    o.ripartisci_spese = false;
    o.posizione_errore = 8901;
    zp::Consuntivo c(o);
    c.Carica();
    c.Calcola();
    if (!c.Scrivi()) return false;
    FoglioModello foglio;
    benchmark::DoNotOptimize(FoglioConsuntivoTabelle(foglio, c, true, {}));
    if (g_tieni_celle) g_celle = prova::CelleFoglio(foglio);
    g_tieni_celle = false;
    return true;
}

bool LimiteStacons2()
{
    g_tabelle.limite->Gruppo(Letti());
    prova::RifaiFoglio(g_celle);
    return true;
}

// The limit of a run in a process of its own: the state of the limit kept
// in the copy of the folder.
std::unique_ptr<prova::LimiteSqlite> g_limite_fresco;

std::function<void(const QString&)> InizioLimite(const Anno& anno)
{
    return [&anno](const QString& cartella) {
        anno.Globali(cartella);
        g_limite_fresco = std::make_unique<prova::LimiteSqlite>(cartella);
        if (!g_limite_fresco->Carica()) g_limite_fresco.reset();
    };
}

bool LimiteFresco()
{
    if (!g_limite_fresco) return false;
    g_limite_fresco->Gruppo(Letti());
    return true;
}

// What the limit is held to: the same rows read and written plainly.
bool RiferimentoFresco()
{
    if (!g_limite_fresco) return false;
    g_limite_fresco->Riferimento(Letti());
    return true;
}

std::vector<prova::Fresca> Fresche()
{
    auto programma = [](const Anno& anno) { return [&anno](const QString& c) { anno.Globali(c); }; };
    return {{"consuntivo_1000", programma(g_mille), Calcola},
            {"limite_1000", InizioLimite(g_mille), LimiteFresco},
            {"riferimento_1000", InizioLimite(g_mille), RiferimentoFresco},
            {"consuntivo_2000", programma(g_duemila), Calcola},
            {"limite_2000", InizioLimite(g_duemila), LimiteFresco},
            {"riferimento_2000", InizioLimite(g_duemila), RiferimentoFresco},
            {"stacons2",
             [](const QString& c) {
                 g_tabelle.Globali(c);
                 prova::CaratteriCaricati();
             },
             EseguiStacons2},
            {"limite_stacons2",
             [](const QString& c) {
                 // The cells the sheet sets, as the program's run left them.
                 InizioLimite(g_tabelle)(c);
                 prova::CaratteriCaricati();
                 if (!prova::CaricaCelle(c + kCelle, g_celle)) g_limite_fresco.reset();
             },
             [] {
                 if (!LimiteFresco()) return false;
                 prova::RifaiFoglio(g_celle);
                 return true;
             }}};
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    const int fresca = prova::EseguiFresca(argc, argv, Fresche());
    if (fresca >= 0) return fresca;
    if (!g_mille.Prepara() || !g_duemila.Prepara() || !g_tabelle.Prepara()) return 1;
    g_tabelle.Inizio();
    g_tieni_celle = true;
    if (!EseguiStacons2()) return 1;

    auto limite = [](Anno& anno) {
        return [&anno] {
            anno.limite->Gruppo(Letti());
            return true;
        };
    };
    auto tempi = prova::MisuraTempi(argc, argv,
                                    {prova::DaCapo("consuntivo_1000", [] { g_mille.Inizio(); }, Calcola),
                                     prova::DaCapo("limite_1000", [] { g_mille.Inizio(); }, limite(g_mille)),
                                     prova::DaCapo("consuntivo_2000", [] { g_duemila.Inizio(); }, Calcola),
                                     prova::DaCapo("limite_2000", [] { g_duemila.Inizio(); }, limite(g_duemila)),
                                     prova::DaCapo("stacons2", [] { g_tabelle.Inizio(); }, EseguiStacons2),
                                     prova::DaCapo("limite_stacons2", [] { g_tabelle.Inizio(); }, LimiteStacons2)},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 15}, true);

    if (!prova::SalvaCelle(prova::CartellaDati(g_tabelle.dir) + kCelle, g_celle)) return 1;
    for (Anno* a : {&g_mille, &g_duemila, &g_tabelle}) {
        a->Inizio();
        if (!a->fresca.Conserva(prova::CartellaDati(a->dir), a->limite.get())) return 1;
    }
    auto fresche = prova::MisuraFresche("bench_consuntivo",
                                        {{"consuntivo_1000", &g_mille.fresca},
                                         {"limite_1000", &g_mille.fresca},
                                         {"riferimento_1000", &g_mille.fresca},
                                         {"consuntivo_2000", &g_duemila.fresca},
                                         {"limite_2000", &g_duemila.fresca},
                                         {"riferimento_2000", &g_duemila.fresca},
                                         {"stacons2", &g_tabelle.fresca},
                                         {"limite_stacons2", &g_tabelle.fresca}},
                                        kRipetizioniFresche);

    // Within 2.0 times its limit, a user's run (a fresh process) and the
    // runs taking turns in one process alike.
    const double kConsuntivoFresco = 2.0, kConsuntivoCaldo = 2.0, kStacons2 = 3;
    for (const char* modo : {"", "fresh process each run, "}) {
        auto& t = *modo ? fresche : tempi;
        const std::string m = modo;
        const double kConsuntivo = *modo ? kConsuntivoFresco : kConsuntivoCaldo;
        prova::StampaRapporto("consuntivo, 1000 units, 20000 registrations, 28000 ledger rows, " + m +
                                  "against plain SQLite",
                              t["consuntivo_1000"], t["limite_1000"], kConsuntivo);
        prova::StampaRapporto("consuntivo, 2000 units, 40000 registrations, 56000 ledger rows, " + m +
                                  "against plain SQLite",
                              t["consuntivo_2000"], t["limite_2000"], kConsuntivo);
        prova::StampaRapporto("stacons2, 1000 units in 2 buildings, 5000 registrations, the sheet of 20 tables, " + m +
                                  "against plain SQLite and the same cells",
                              t["stacons2"], t["limite_stacons2"], kStacons2);
    }
    // The limit itself held to the same rows read and written plainly (one
    // connection, SQLite's default caches, one transaction), fresh
    // processes both: a limit above it would flatter the program.
    const double kLimite = 1.10;
    prova::StampaRapporto("limite, 1000 units, fresh process each run, against the same rows read and written plainly",
                          fresche["limite_1000"], fresche["riferimento_1000"], kLimite);
    prova::StampaRapporto("limite, 2000 units, fresh process each run, against the same rows read and written plainly",
                          fresche["limite_2000"], fresche["riferimento_2000"], kLimite);
    // Page faults per unit of the fresh runs: what the computation touches
    // for the first time grows with the units it holds (1.46 per unit at
    // 1,000 units here, 1.40 at 2,000, 14.54 for the sheet). SQLite's page
    // caches are in large pages: with them on the heap (2.68 and 2.64 per
    // unit) most of it was their pages of "edi", read and then rewritten.
    // The bounds leave room for one large page the system does not grant
    // (some 500 faults).
    const double kFaultMille = 2.0, kFaultDuemila = 1.7, kFaultStacons2 = 15.8;
    prova::StampaFault("consuntivo, 1000 units", "consuntivo_1000", "limite_1000", 1000, kFaultMille);
    prova::StampaFault("consuntivo, 2000 units", "consuntivo_2000", "limite_2000", 2000, kFaultDuemila);
    prova::StampaFault("stacons2, 1000 units", "stacons2", "limite_stacons2", 1000, kFaultStacons2);
    prova::StampaRapportoCpu("consuntivo, 1000 units", "consuntivo_1000", "limite_1000");
    prova::StampaRapportoCpu("consuntivo, 2000 units", "consuntivo_2000", "limite_2000");
    return prova::EsitoLimiti();
}
