// The consolidation of an office-sized year (AnnoUfficio: 1,000 units in
// buildings of 100, 20,000 registrations, 12,000 ledger rows; 50 suppliers
// with 2,000 ledger rows, 2,000 cash movements, 3 bank accounts, 2 funds)
// into the next period, against its physical limit:
//   consol    the run after the window's checks: the supplier, cash,
//             account and fund balances carried, the final balance
//             computed and written, every owner's and tenant's balance
//             carried as 6 opening instalments or a credit with the total,
//             the period marked; one group of writes;
//   limite    plain SQLite (LimiteSqlite): the archives the run reads, read
//             once (sf, mca, edi, spe, tab, ted, mc and sd whole; the cash,
//             account, fund and period records by key), the next period's
//             counters "sf" and "sd" each taken in a synced transaction of
//             its own, and every row the run writes in one synced
//             transaction over those archives.
// Every run starts from the same archives (kept before the first run, put
// back outside the time); after a warm-up the runs of the two take turns.
// Prints Google Benchmark's table, then the "... ratio <n>" line with its
// bound; returns 1 when the ratio passes it.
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
constexpr int kRigheFornitori = 2000;
constexpr int kMovimentiCassa = 2000;
const char* const kConti[] = {"00001", "00002", "00003"};
const char* const kFondi[] = {"Fondo lavori", "Fondo riserva"};

QTemporaryDir g_dir;
DatiCondominio g_condominio;
std::unique_ptr<prova::LimiteSqlite> g_limite;
OpzioniConsolidamento g_opzioni;

QString Corrente(const char* breve)
{
    return NomeArchivio(QLatin1String(breve));
}

QString Successivo(const char* breve)
{
    return NomeArchivio(QLatin1String(breve), codice_condominio, CodiceGestioneSuccessiva(codice_gestione));
}

// The suppliers, their ledger, the cash movements, the accounts and funds
// of the year, in one group per archive.
bool PreparaTesoreria()
{
    return prova::Riempi("ff", [](int32_t h) { prova::ScriviFornitori(h, kFornitori); })
           && prova::Riempi("sf", [](int32_t h) {
                  for (int i = 1; i <= kRigheFornitori; ++i) {
                      DatiScadenzaFornitore r;
                      r.data = "20150615";
                      r.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), 1 + i % kFornitori).toStdString();
                      r.fornitore_data = r.codice_fornitore + r.data;
                      r.descrizione = "Fattura " + std::to_string(i);
                      (i % 2 ? r.importo_dovuto : r.importo_pagato) = 100 + i % 97;
                      Scrivi(h, prova::Cifre(i), r, 0);
                  }
              })
           && prova::Riempi("mca", [](int32_t h) {
                  for (int i = 1; i <= kMovimentiCassa; ++i) {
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

// The globals on the year, its archives as they were kept, the counters
// open.
void Riapri()
{
    prova::Ricomincia(*g_limite, [] {
        prova::ImpostaGestione2015(prova::CartellaDati(g_dir));
        rec_condo = g_condominio;
    });
}

bool Consolidamento()
{
    return Consolida(g_opzioni).riuscito;
}

bool Prepara()
{
    if (!prova::PreparaDati(g_dir, "bench_consolidamento", [] {
            return prova::AnnoUfficio{}.Prepara() && PreparaTesoreria();
        }))
        return false;
    g_condominio = rec_condo;
    if (ApriArchivio(Corrente("pr"), arch_pr) != 0) return false;
    DatiAperturaGestione d;
    d.descrizione = QStringLiteral("Gestione 2016");
    d.data_inizio = QStringLiteral("01/01/2016");
    d.data_fine = QStringLiteral("31/12/2016");
    const bool aperta = Apri_gestione_successiva(d);
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    if (!aperta) return false;

    g_opzioni.piano.numero_rate = 6;
    g_opzioni.piano.date = DateRateApertura(QStringLiteral("31/01/2016"), 6);
    g_opzioni.elenchi = LeggiElenchiConsolidamento();

    g_limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(g_dir));
    std::vector<QString> archivi;
    for (const char* b : {"edi", "ges", "sf", "mca", "cas", "cc", "fon", "spe", "tab", "ted", "mc", "sd", "pr"})
        archivi.push_back(Corrente(b));
    for (const char* b : {"pr", "sf", "sd", "cas", "cc", "fon", "ges"})
        archivi.push_back(Successivo(b));
    return prova::PreparaLimite(*g_limite, archivi, Riapri, Consolidamento);
}

bool Limite()
{
    g_limite->Gruppo(
        [](prova::LimiteSqlite& l) {
            l.LeggiChiave(Successivo("ges"), "1");
            l.Leggi(Corrente("sf"));
            l.Leggi(Corrente("mca"), 1);
            l.LeggiChiave(Corrente("cas"), "1");
            l.LeggiChiave(Successivo("cas"), "1");
            for (const char* k : kConti) {
                l.LeggiChiave(Corrente("cc"), k);
                l.LeggiChiave(Successivo("cc"), k);
            }
            for (const char* k : kFondi) {
                l.LeggiChiave(Corrente("fon"), k);
                l.LeggiChiave(Successivo("fon"), k);
            }
            for (const char* b : {"edi", "spe", "tab", "ted", "mc", "sd"})
                benchmark::DoNotOptimize(l.Leggi(Corrente(b)));
            l.LeggiChiave(Corrente("ges"), "1");
        },
        Successivo("pr"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    if (!Prepara()) {
        std::fprintf(stderr, "bench_consolidamento: the year could not be prepared\n");
        return 1;
    }
    auto tempi = prova::MisuraTempi(argc, argv, {prova::DaCapo("consol", Riapri, Consolidamento), prova::DaCapo("limite", Riapri, Limite)},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    prova::StampaRapporto("consolidation, 1000 units, 20000 registrations, opening dues in 6 instalments, against "
                          "plain SQLite",
                          tempi["consol"], tempi["limite"], 3);
    return prova::EsitoLimiti();
}
