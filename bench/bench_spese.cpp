// The registration of expenses against its physical limit, on the disk of
// the data folder:
//   REGSPE     200 expenses by table with a supplier, paid from the cash
//              through an account (Registra, one after the other: the "mc"
//              lock held, the counters taken, the balances read, every row
//              in one group of writes); each expense is a registration of
//              its own, so the ratio does not depend on how many are posted,
//              and 200 keep the run short on the disk;
//   limite     plain SQLite (LimiteSqlite), for each expense: its four
//              counters ("mc", "sf", "mca", "mcc") taken in one synced
//              transaction of their own, then the cash and account records
//              read and the registration, its invoice and payment rows, the
//              cash-journal row, the account movement, the cash totals and
//              the account written in one synced transaction over those
//              archives;
//   REGSPECO   one individual expense on each of the 1,000 units of an
//              office-sized year (AnnoUfficio), and on each of 2,000, paid
//              in cash, registered by the window's "Registra" with every
//              unit chosen (the same ratio at both sizes);
//   limite     plain SQLite: the item, every unit and its owner and tenant
//              read by key (key and record), the counters the run moves
//              taken in one synced transaction, and every row the run
//              writes in one synced transaction.
// Every run starts from the same archives (kept before the first run, put
// back outside the time); after a warm-up the runs take turns. Then
// REGSPECO again as a user runs it once: each run a fresh process on a
// fresh copy of the folder, the runs of the program and of its limit taking
// turns, the median of each. Prints Google Benchmark's table, then one
// "... ratio <n>" line per figure with its bound; returns 1 when a ratio
// passes its bound.
#include "expenses/Registrazione.h"
#include "expenses/SpeseCollettive.h"
#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiVoceSpesa.h"
#include "treasury/FinestraTesoreria.h"

#include "LimiteSqlite.h"
#include "MisureComuni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zp;

constexpr int kRegistrazioni = 200;
const char* const kScrittiRegspe[] = {"mc", "sf", "mca", "cas", "mcc", "cc", "pr"};
// What a collective expense may write: every archive a registration writes.
const char* const kScrittiCollettive[] = {"mc", "sd", "mca", "cas", "sf", "mcc", "cc", "mfo", "fon", "pr"};

QString Archivio(const char* breve)
{
    return NomeArchivio(QLatin1String(breve));
}

// ---- REGSPE ----

const std::string kVoceSpese = "Pulizia scale";
const std::string kFornitoreSpese = "00007";

QTemporaryDir g_dir_spese;
std::unique_ptr<prova::LimiteSqlite> g_limite_spese;

Registrazione Spesa(int i)
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(12.5);
    r.movimento.data = "20240310";
    r.movimento.voce_spesa = kVoceSpese;
    r.movimento.voce_data = r.movimento.voce_spesa + r.movimento.data;
    r.movimento.codice_fornitore = kFornitoreSpese;
    r.movimento.descrizione = "Pulizia " + std::to_string(i);
    r.movimento.tipo = TipoMovimento_SpesaDaRipartire;
    r.movimento.pagata = 1;
    r.movimento.avere = 12.5;
    r.fornitore = QString::fromStdString(kFornitoreSpese);
    r.pagata = true;
    r.cassa = true;
    r.descrizione_cassa = QStringLiteral("Pagamento pulizie");
    r.cassa_avere = Currency(12.5);
    r.conto = QStringLiteral("00001");
    r.descrizione_conto = r.descrizione_cassa;
    return r;
}

bool Posta()
{
    for (int i = 0; i < kRegistrazioni; ++i)
        if (!Registra(Spesa(i)).fatto) return false;
    return true;
}

// The globals on the expenses' folder, its archives as they were kept, the
// counters open as the program keeps them.
void InizioSpese()
{
    prova::Ricomincia(*g_limite_spese, [] { prova::ImpostaCondominio(prova::CartellaDati(g_dir_spese)); });
}

// Empty archives, the counters at 0, one account and the cash totals.
bool PreparaSpese()
{
    if (!prova::PreparaDati(g_dir_spese, "bench_spese", [] {
            if (!prova::CreaArchivi({"mc", "sf", "mca", "cas", "mcc", "cc", "pr", "spe", "ff"})) return false;
            int32_t h = 0;
            if (ApriArchivio(Archivio("pr"), h) != 0) return false;
            for (const char* c : {"mc", "sf", "mca", "mcc"}) ImpostaContatore(h, QLatin1String(c), 0);
            ChiudiArchivio(h);
            ApriArchivio(Archivio("cas"), h);
            Scrivi(h, QStringLiteral("1"), DatiCassa{}, 0);
            ChiudiArchivio(h);
            ApriArchivio(Archivio("cc"), h);
            DatiContoCorrente conto;
            conto.descrizione = "Banca";
            Scrivi(h, QStringLiteral("00001"), conto, 0);
            ChiudiArchivio(h);
            // The item and the supplier the expenses name: a registration
            // reads them again before it writes.
            if (ApriArchivio(Archivio("spe"), h) != 0) return false;
            DatiVoceSpesa voce;
            voce.descrizione = kVoceSpese;
            Scrivi(h, QString::fromStdString(kVoceSpese), voce, 0);
            ChiudiArchivio(h);
            if (ApriArchivio(Archivio("ff"), h) != 0) return false;
            DatiFornitore fornitore;
            fornitore.nominativo = "Pulizie Srl";
            Scrivi(h, QString::fromStdString(kFornitoreSpese), fornitore, 0);
            ChiudiArchivio(h);
            return true;
        }))
        return false;
    g_limite_spese = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(g_dir_spese));
    std::vector<QString> archivi;
    for (const char* b : kScrittiRegspe)
        archivi.push_back(Archivio(b));
    for (const char* b : {"spe", "ff"})
        archivi.push_back(Archivio(b));
    return prova::PreparaLimite(*g_limite_spese, archivi, InizioSpese, Posta);
}


bool LimiteRegspe()
{
    std::vector<QString> scritti;
    for (const char* b : kScrittiRegspe)
        scritti.push_back(Archivio(b));
    prova::LimiteSqlite& l = *g_limite_spese;
    l.Inizia(scritti);
    for (size_t i = 0; i < kRegistrazioni; ++i) {
        l.Contatori(Archivio("pr"), {"mc", "sf", "mca", "mcc"});
        l.LeggiChiave(Archivio("spe"), kVoceSpese);
        l.LeggiChiave(Archivio("ff"), kFornitoreSpese);
        l.LeggiChiave(Archivio("cas"), "1");
        l.LeggiChiave(Archivio("cc"), "00001");
        l.Transazione({{Archivio("mc"), i, 1, false},
                       {Archivio("sf"), 2 * i, 2, false},
                       {Archivio("mca"), i, 1, false},
                       {Archivio("mcc"), i, 1, false},
                       {Archivio("cas"), 0, 0, true},
                       {Archivio("cc"), 0, 0, true}});
    }
    l.Finisci();
    return true;
}

// ---- REGSPECO ----

const QString kVoceIndividuale = QStringLiteral("Riparazioni");

// An office-sized year of the collective expense, in a data folder of its
// own, with its window.
struct Collettiva {
    explicit Collettiva(int unita) : anno{.unita = unita} {}
    prova::AnnoUfficio anno;
    QTemporaryDir dir;
    std::unique_ptr<prova::LimiteSqlite> limite;
    std::unique_ptr<REGSPECO> finestra;
    prova::CartellaFresca fresca;

    void Globali(const QString& cartella) const
    {
        prova::ImpostaGestione2015(cartella);
        rec_condo = anno.Condominio();
    }
    // The window filled as the administrator fills it, every unit chosen.
    void CompilaFinestra()
    {
        if (!finestra) finestra = std::make_unique<REGSPECO>();
        REGSPECO& f = *finestra;
        f.Text1->ImpostaTesto(QStringLiteral("10/03/2015"));
        f.Combo1->setCurrentIndex(f.Combo1->findText(kVoceIndividuale));
        f.Text2->setText(QStringLiteral("Sostituzione citofoni"));
        f.text3->impostaValore(35);
        f.Command3_Click();
    }
    void Inizio()
    {
        prova::Ricomincia(*limite, [this] { Globali(prova::CartellaDati(dir)); });
        CompilaFinestra();
    }
    // Every unit registered: none left chosen.
    bool Registra()
    {
        finestra->Command1_Click();
        return finestra->List1->selectedItems().isEmpty();
    }
    bool Prepara();
    bool Limite(prova::LimiteSqlite& l) const;
};

Collettiva g_mille(1000), g_duemila(2000);

bool Collettiva::Prepara()
{
    if (!prova::PreparaDati(dir, "bench_spese", [this] {
            Globali(prova::CartellaDati(dir));
            if (!anno.Prepara()) return false;
            int32_t h = 0;
            if (ApriArchivio(Archivio("spe"), h) != 0) return false;
            DatiVoceSpesa v;
            v.descrizione = kVoceIndividuale.toStdString();
            v.tipo_voce = TipoVoce_SpesaIndividuale;
            v.percentuale_proprietario = 100;
            Scrivi(h, kVoceIndividuale, v, 0);
            ChiudiArchivio(h);
            return true;
        }))
        return false;
    Globali(prova::CartellaDati(dir));
    finestra = std::make_unique<REGSPECO>();
    limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(dir));
    std::vector<QString> archivi;
    for (const char* b : kScrittiCollettive)
        archivi.push_back(Archivio(b));
    for (const char* b : {"spe", "edi", "pp"})
        archivi.push_back(Archivio(b));
    return prova::PreparaLimite(*limite, archivi, [this] { Inizio(); }, [this] { return Registra(); });
}

bool Collettiva::Limite(prova::LimiteSqlite& limite) const
{
    limite.Gruppo(
        [this](prova::LimiteSqlite& l) {
            l.LeggiChiave(Archivio("spe"), kVoceIndividuale.toStdString());
            for (int i = 0; i < anno.unita; ++i) {
                l.LeggiChiave(Archivio("edi"), anno.Unita(i).toStdString());
                l.LeggiChiave(Archivio("pp"), prova::AnnoUfficio::Proprietario(i).toStdString());
                if (i % 2 == 0) l.LeggiChiave(Archivio("pp"), prova::AnnoUfficio::Inquilino(i).toStdString());
            }
            l.LeggiChiave(Archivio("cas"), "1");
        },
        Archivio("pr"));
    return true;
}

// ---- each run a fresh process ----

std::unique_ptr<prova::LimiteSqlite> g_limite_fresco;

std::vector<prova::Fresca> Fresche()
{
    std::vector<prova::Fresca> fresche;
    for (Collettiva* c : {&g_mille, &g_duemila}) {
        const std::string n = std::to_string(c->anno.unita);
        // The program as the window runs it: the counters open, the window
        // opened and filled, then "Registra".
        fresche.push_back({"REGSPECO_" + n,
                           [c](const QString& cartella) {
                               c->Globali(cartella);
                               ApriArchivio(Archivio("pr"), arch_pr);
                               c->CompilaFinestra();
                           },
                           [c] { return c->Registra(); }});
        fresche.push_back({"limite_REGSPECO_" + n,
                           [c](const QString& cartella) {
                               c->Globali(cartella);
                               g_limite_fresco = std::make_unique<prova::LimiteSqlite>(cartella);
                               if (!g_limite_fresco->Carica()) g_limite_fresco.reset();
                           },
                           [c] { return g_limite_fresco && c->Limite(*g_limite_fresco); }});
    }
    return fresche;
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr(1, "");
    const int fresca = prova::EseguiFresca(argc, argv, Fresche());
    if (fresca >= 0) {
        std::fflush(stdout);
        std::_Exit(fresca);
    }
    if (!PreparaSpese() || !g_mille.Prepara() || !g_duemila.Prepara()) {
        std::fprintf(stderr, "bench_spese: the archives could not be prepared\n");
        return 1;
    }
    std::vector<prova::Misura> misure = {prova::DaCapo("REGSPE", InizioSpese, Posta),
                                         prova::DaCapo("limite_REGSPE", InizioSpese, LimiteRegspe)};
    for (Collettiva* c : {&g_mille, &g_duemila}) {
        const std::string n = std::to_string(c->anno.unita);
        auto inizio = [c] { c->Inizio(); };
        misure.push_back(prova::DaCapo("REGSPECO_" + n, inizio, [c] { return c->Registra(); }));
        misure.push_back(prova::DaCapo("limite_REGSPECO_" + n, inizio, [c] { return c->Limite(*c->limite); }));
    }
    auto tempi = prova::MisuraTempi(argc, argv, misure, {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 3}, true);

    std::vector<std::pair<std::string, const prova::CartellaFresca*>> fresche;
    for (Collettiva* c : {&g_mille, &g_duemila}) {
        c->Inizio();
        if (arch_pr != 0) ChiudiArchivio(arch_pr);
        arch_pr = 0;
        if (!c->fresca.Conserva(prova::CartellaDati(c->dir), c->limite.get())) return 1;
        const std::string n = std::to_string(c->anno.unita);
        fresche.push_back({"REGSPECO_" + n, &c->fresca});
        fresche.push_back({"limite_REGSPECO_" + n, &c->fresca});
    }
    auto tempi_freschi = prova::MisuraFresche("bench_spese", fresche, 5);

    prova::StampaRapporto("REGSPE, 200 expenses with a supplier, paid, one after the other, against plain SQLite",
                          tempi["REGSPE"], tempi["limite_REGSPE"], 5);
    // Within 2.0 times its limit, a user's run (a fresh process) and the
    // runs taking turns in one process alike.
    constexpr double kRegspecoFresco = 2.0, kRegspecoCaldo = 2.0;
    // Page faults per unit of the fresh runs: the window keeps no copy of
    // the units it registers.
    constexpr double kFaultRegspeco = 2;
    for (const char* modo : {"", "fresh process each run, "}) {
        auto& t = *modo ? tempi_freschi : tempi;
        const double kRegspeco = *modo ? kRegspecoFresco : kRegspecoCaldo;
        for (const char* n : {"1000", "2000"}) {
            const std::string u = n;
            prova::StampaRapporto("REGSPECO, one expense on each of " + u + " units, paid in cash, " + modo +
                                      "against plain SQLite",
                                  t["REGSPECO_" + u], t["limite_REGSPECO_" + u], kRegspeco);
        }
    }
    for (const char* n : {"1000", "2000"}) {
        const std::string u = n;
        prova::StampaFault("REGSPECO, " + u + " units", "REGSPECO_" + u, "limite_REGSPECO_" + u, std::stoi(u),
                           kFaultRegspeco);
        prova::StampaRapportoCpu("REGSPECO, " + u + " units", "REGSPECO_" + u, "limite_REGSPECO_" + u);
    }
    for (Collettiva* c : {&g_mille, &g_duemila})
        c->finestra.reset();
    if (arch_pr != 0) ChiudiArchivio(arch_pr);
    return prova::EsitoLimiti();
}
