// The consolidation of an office-sized year (AnnoUfficio: 1,000 units in
// buildings of 100, 1,500 persons, 20 tables, 20,000 registrations, 28,000
// ledger rows; 50 suppliers with 16,000 ledger rows, 12,000 cash movements,
// 3 bank accounts, 2 funds) into the next period, against its physical
// limit:
//   consol    the run after the window's checks: the supplier, cash,
//             account and fund balances carried, the final balance
//             computed and written, every owner's and tenant's balance
//             carried as 6 opening instalments or a credit with the total,
//             the period marked; one group of writes;
//   limite    plain SQLite (LimiteSqlite), the least work for the same
//             result: the archives the run reads, each read once, key and
//             record (ff, cc, fon, sf, mca, edi, spe, tab, ted, mc, sd and
//             the next period's sf and sd whole; the cash, period and next
//             period's account and fund records by key), the next period's
//             counters "sf" and "sd" taken in one synced transaction of
//             their own, and every row the run writes in one synced
//             transaction over those archives.
// At 1,000 units and at 2,000 (every row doubled), the same ratio. Every
// run starts from the same archives (kept before the first run, put back
// outside the time); after a warm-up the runs take turns. Then each figure
// again as a user runs it once: each run a fresh process on a fresh copy of
// the folder, the runs of the program and of its limit taking turns, the
// median of each. Prints Google Benchmark's table, then one "... ratio
// <n>" line per figure with its bound; returns 1 when a ratio passes it.
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "closing/ScadenzeApertura.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include "LimiteSqlite.h"
#include "MisureComuni.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zp;

constexpr int kFornitori = 50;
// Rows per unit of the suppliers' ledger and of the cash journal.
constexpr int kRigheFornitori = 16;
constexpr int kMovimentiCassa = 12;
const char* const kConti[] = {"00001", "00002", "00003"};
const char* const kFondi[] = {"Fondo lavori", "Fondo riserva"};

QString Corrente(const char* breve)
{
    return NomeArchivio(QLatin1String(breve));
}

QString Successivo(const char* breve)
{
    return NomeArchivio(QLatin1String(breve), codice_condominio, CodiceGestioneSuccessiva(codice_gestione));
}

// The suppliers, their ledger, the cash movements, the accounts and funds
// of a year of `unita` units, in one group per archive.
bool PreparaTesoreria(int unita)
{
    return prova::Riempi("ff", [](int32_t h) { prova::ScriviFornitori(h, kFornitori); })
           && prova::Riempi("sf", [unita](int32_t h) {
                  for (int i = 1; i <= kRigheFornitori * unita; ++i) {
                      DatiScadenzaFornitore r;
                      r.data = "20150615";
                      r.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), 1 + i % kFornitori).toStdString();
                      r.fornitore_data = r.codice_fornitore + r.data;
                      r.descrizione = "Fattura " + std::to_string(i);
                      (i % 2 ? r.importo_dovuto : r.importo_pagato) = 100 + i % 97;
                      Scrivi(h, prova::Cifre(i), r, 0);
                  }
              })
           && prova::Riempi("mca", [unita](int32_t h) {
                  for (int i = 1; i <= kMovimentiCassa * unita; ++i) {
                      DatiMovimentoCassa m;
                      m.data = "20150301";
                      (i % 3 ? m.avere : m.dare) = 10 + i % 50;
                      Scrivi(h, prova::Cifre(i), m, 0);
                  }
              })
           && prova::Riempi("cc", [](int32_t h) {
                  for (const char* k : kConti) {
                      DatiContoCorrente c;
                      c.descrizione = std::string("Banca ") + k;
                      c.saldo_precedente = 1000;
                      c.saldo_movimenti = 250.5;
                      Scrivi(h, QLatin1String(k), c, 0);
                  }
              })
           && prova::Riempi("fon", [](int32_t h) {
                  for (const char* k : kFondi) {
                      DatiFondo f;
                      f.descrizione = k;
                      f.saldo_precedente = 500;
                      f.saldo_movimenti = 20;
                      Scrivi(h, QLatin1String(k), f, 0);
                  }
              });
}

// The condominium in the registry, live: the opening of the next period
// checks it again under its hold.
bool Registro(DatiCondominio condominio)
{
    if (CreaArchivio(NomeArchivio(QStringLiteral("condo")), QStringLiteral("condo")) != 0) return false;
    condominio.attivo = 1;
    return prova::Riempi("condo", [&condominio](int32_t h) { Scrivi(h, codice_condominio, condominio, 0); });
}

// The options of the run as the window leaves them after its checks, on
// the current period.
OpzioniConsolidamento Opzioni()
{
    OpzioniConsolidamento o;
    o.piano.numero_rate = 6;
    o.piano.date = DateRateApertura(QStringLiteral("31/01/2016"), 6);
    o.elenchi = LeggiElenchiConsolidamento();
    return o;
}

// One year of the benchmark in a data folder of its own.
struct Anno {
    explicit Anno(int unita) : anno{.unita = unita} {}
    prova::AnnoUfficio anno;
    QTemporaryDir dir;
    std::unique_ptr<prova::LimiteSqlite> limite;
    prova::CartellaFresca fresca;

    void Globali(const QString& cartella) const
    {
        prova::ImpostaGestione2015(cartella);
        rec_condo = anno.Condominio();
    }

    // The globals on the year, its archives as they were kept, the
    // counters open.
    void Riapri()
    {
        prova::Ricomincia(*limite, [this] { Globali(prova::CartellaDati(dir)); });
    }

    bool Prepara();
};

Anno g_mille(1000), g_duemila(2000);
OpzioniConsolidamento g_opzioni;

bool Consolidamento()
{
    return Consolida(g_opzioni).riuscito;
}

const char* const kLettiCorrenti[] = {"edi", "ges", "ff", "sf", "mca", "cas", "cc", "fon", "spe", "tab", "ted", "mc", "sd", "pr"};
const char* const kLettiSuccessivi[] = {"pr", "sf", "sd", "cas", "cc", "fon", "ges"};

bool Anno::Prepara()
{
    if (!prova::PreparaDati(dir, "bench_consolidamento", [this] {
            return anno.Prepara() && PreparaTesoreria(anno.unita) && Registro(anno.Condominio());
        }))
        return false;
    Globali(prova::CartellaDati(dir));
    if (ApriArchivio(Corrente("pr"), arch_pr) != 0) return false;
    DatiAperturaGestione d;
    d.descrizione = QStringLiteral("Gestione 2016");
    d.data_inizio = QStringLiteral("01/01/2016");
    d.data_fine = QStringLiteral("31/12/2016");
    const bool aperta = Apri_gestione_successiva(d);
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    if (!aperta) return false;

    limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(dir));
    std::vector<QString> archivi;
    for (const char* b : kLettiCorrenti)
        archivi.push_back(Corrente(b));
    for (const char* b : kLettiSuccessivi)
        archivi.push_back(Successivo(b));
    return prova::PreparaLimite(
        *limite, archivi,
        [this] {
            Riapri();
            g_opzioni = Opzioni();
        },
        Consolidamento);
}

// What the run reads, each archive once: the next period's record (open,
// in euro, its start), the lists of suppliers, accounts and funds in the
// order of their names (the accounts' and funds' balances with them), the
// suppliers' ledger, the final balance's archives, the period's record
// (consolidated already?), the next period's ledgers (balances carried
// already?), the cash journal in date order and the cash records, and the
// next period's record of each account and fund carried.
void Letture(prova::LimiteSqlite& l)
{
    l.LeggiChiave(Successivo("ges"), "1");
    l.Leggi(Corrente("ff"), 1);
    l.Leggi(Corrente("cc"), 1);
    l.Leggi(Corrente("fon"), 1);
    l.Leggi(Corrente("sf"));
    for (const char* b : {"edi", "spe", "tab", "ted", "mc", "sd"})
        benchmark::DoNotOptimize(l.Leggi(Corrente(b)));
    l.LeggiChiave(Corrente("ges"), "1");
    l.Leggi(Successivo("sf"));
    l.Leggi(Successivo("sd"));
    l.Leggi(Corrente("mca"), 1);
    l.LeggiChiave(Corrente("cas"), "1");
    l.LeggiChiave(Successivo("cas"), "1");
    for (const char* k : kConti)
        l.LeggiChiave(Successivo("cc"), k);
    for (const char* k : kFondi)
        l.LeggiChiave(Successivo("fon"), k);
}

bool Limite(prova::LimiteSqlite& limite)
{
    limite.Gruppo(Letture, Successivo("pr"));
    return true;
}

// ---- each run a fresh process ----

std::unique_ptr<prova::LimiteSqlite> g_limite_fresco;

std::vector<prova::Fresca> Fresche()
{
    std::vector<prova::Fresca> fresche;
    for (Anno* a : {&g_mille, &g_duemila}) {
        const std::string n = std::to_string(a->anno.unita);
        // The program as the window runs it: the counters open, the lists
        // read by the checks, then the run.
        fresche.push_back({"consol_" + n,
                           [a](const QString& c) {
                               a->Globali(c);
                               ApriArchivio(Corrente("pr"), arch_pr);
                               g_opzioni = Opzioni();
                           },
                           Consolidamento});
        fresche.push_back({"limite_" + n,
                           [a](const QString& c) {
                               a->Globali(c);
                               g_limite_fresco = std::make_unique<prova::LimiteSqlite>(c);
                               if (!g_limite_fresco->Carica()) g_limite_fresco.reset();
                           },
                           [] { return g_limite_fresco && Limite(*g_limite_fresco); }});
    }
    return fresche;
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    const int fresca = prova::EseguiFresca(argc, argv, Fresche());
    if (fresca >= 0) return fresca;
    if (!g_mille.Prepara() || !g_duemila.Prepara()) {
        std::fprintf(stderr, "bench_consolidamento: the year could not be prepared\n");
        return 1;
    }
    std::vector<prova::Misura> misure;
    for (Anno* a : {&g_mille, &g_duemila}) {
        const std::string n = std::to_string(a->anno.unita);
        auto inizio = [a] {
            a->Riapri();
            g_opzioni = Opzioni();
        };
        misure.push_back(prova::DaCapo("consol_" + n, inizio, Consolidamento));
        misure.push_back(prova::DaCapo("limite_" + n, inizio, [a] { return Limite(*a->limite); }));
    }
    auto tempi = prova::MisuraTempi(argc, argv, misure, {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);

    std::vector<std::pair<std::string, const prova::CartellaFresca*>> fresche;
    for (Anno* a : {&g_mille, &g_duemila}) {
        a->Riapri();
        if (arch_pr != 0) ChiudiArchivio(arch_pr);
        arch_pr = 0;
        if (!a->fresca.Conserva(prova::CartellaDati(a->dir), a->limite.get())) return 1;
        const std::string n = std::to_string(a->anno.unita);
        fresche.push_back({"consol_" + n, &a->fresca});
        fresche.push_back({"limite_" + n, &a->fresca});
    }
    auto tempi_freschi = prova::MisuraFresche("bench_consolidamento", fresche, 5);

    // Within 2.0 times its limit, a user's run (a fresh process) and the
    // runs taking turns in one process alike.
    constexpr double kLimiteFresco = 2.0, kLimiteCaldo = 2.0;
    for (const char* modo : {"", "fresh process each run, "}) {
        auto& t = *modo ? tempi_freschi : tempi;
        const double kLimite = *modo ? kLimiteFresco : kLimiteCaldo;
        for (const char* n : {"1000", "2000"}) {
            const std::string u = n;
            prova::StampaRapporto("consolidation, " + u + " units, " + (u == "1000" ? "20000" : "40000") +
                                      " registrations, " + (u == "1000" ? "28000" : "56000") +
                                      " ledger rows, opening dues in 6 instalments, " + modo +
                                      "against plain SQLite",
                                  t["consol_" + u], t["limite_" + u], kLimite);
        }
    }
    // Page faults per unit of the fresh runs (1.45 at 1,000 units here, 1.39
    // at 2,000). SQLite's page caches are in large pages and the opening
    // dues are written as they are made: with the caches on the heap and
    // the dues held all together it was 4.62 and 4.14. The bounds leave
    // room for one large page the system does not grant (some 500 faults).
    const std::map<std::string, double> kFaultConsol = {{"1000", 2.0}, {"2000", 1.7}};
    for (const auto& [u, limite] : kFaultConsol)
        prova::StampaFault("consolidation, " + u + " units", "consol_" + u, "limite_" + u, std::stoi(u), limite);
    for (const char* n : {"1000", "2000"})
        prova::StampaRapportoCpu("consolidation, " + std::string(n) + " units", "consol_" + std::string(n),
                                 "limite_" + std::string(n));
    return prova::EsitoLimiti();
}
