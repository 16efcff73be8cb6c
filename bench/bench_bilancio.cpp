// The ordinary budget on a large condominium: 1,000 units with an owner and
// a tenant in two buildings, 20 allocation tables, 100 budget lines of the
// whole supercondominium (split among the buildings first), 12 instalments.
//   genprev   a definitive generation: every line allocated, every unit
//             written once, 24,000 instalments written to "sd";
//   stprev3   the allocation detailed by table into the spreadsheet;
// each against its physical limit, plain SQLite (LimiteSqlite):
//   genprev limite    edi, spe, tab, ted, bp and ges read once, the counter
//                     "sd" taken in a synced transaction of its own, and every
//                     row the generation writes (units, instalments, period
//                     record) in one synced transaction;
//   stprev3 limite    edi, spe, tab, ted, bp and pp read once, and the
//                     sheet's cells (content and look) set again as the
//                     program left them.
// Every run starts from the budget not generated (the archives kept before
// the first run, put back outside the time); after a warm-up the runs take
// turns. Prints Google Benchmark's table, then one "... ratio <n>" line per
// figure with its bound; returns 1 when a ratio passes its bound.
#include "budget/GENPREV.h"
#include "budget/GeneraRate.h"
#include "budget/STAPREV3.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "LimiteSqlite.h"
#include "MisureComuni.h"
#include <initializer_list>
#include <memory>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zp;

constexpr int kUnita = 1000;
constexpr int kRighe = 100;
constexpr int kTabelle = 20;

template <class R> void Metti(const char* breve, const QString& chiave, const R& rec)
{
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QLatin1String(breve)), h);
    Scrivi(h, chiave, rec, 0);
    ChiudiArchivio(h);
}

void Prepara(const QString& cartella)
{
    prova::ImpostaGestione2015(cartella);
    prova::CreaArchivi({"spe", "tab", "ted", "edi", "pp", "bp", "ges", "sd", "pr"});
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
    ImpostaContatore(arch_pr, QStringLiteral("bp"), 0);

    rec_condo = DatiCondominio{};
    rec_condo.descrizione = "Condominio grande";
    // Two buildings of 500 units: the lines go through the building split.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.unita_per_edificio[1] = kUnita / 2;
    rec_condo.unita_per_edificio[2] = kUnita / 2;

    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("tab")), h);
    for (int t = 1; t <= kTabelle; ++t) {
        DatiTabella tab;
        tab.descrizione = "Tabella " + std::to_string(t);
        tab.tipo = TipoTabella_Millesimale;
        Scrivi(h, QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0')), tab, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("spe")), h);
    int32_t b = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("bp")), b);
    for (int r = 0; r < kRighe; ++r) {
        DatiVoceSpesa v;
        v.descrizione = "Voce " + std::to_string(r);
        v.categoria = "Categoria " + std::to_string(r % 7);
        v.categoria_descrizione = CategoriaDescrizioneVoce(v.categoria, v.descrizione);
        v.numero_tabella = static_cast<int16_t>(r % kTabelle + 1);
        v.percentuale_proprietario = 70;
        v.percentuale_inquilino = 30;
        v.supercondominio = 1;
        Scrivi(h, QString::fromStdString(v.descrizione), v, 0);
        DatiRigaPreventivo riga;
        riga.descrizione = "Riga " + std::to_string(r);
        riga.voce_spesa = v.descrizione;
        riga.importo = 1000.0 + 37.5 * r;
        Scrivi(b, QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')), riga, 0);
    }
    ChiudiArchivio(h);
    ChiudiArchivio(b);
    ApriArchivio(NomeArchivio(QStringLiteral("ted")), h);
    for (int e = 1; e <= 2; ++e) {
        DatiRipartizioneEdificio r;
        for (int t = 1; t <= kTabelle; ++t)
            r.valori_tabelle[static_cast<size_t>(t)] = 400 + 200 * e;
        Scrivi(h, QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')), r, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
    for (int u = 1; u <= kUnita; ++u) {
        DatiUnita unita;
        const int e = u <= kUnita / 2 ? 1 : 2;
        const int numero = e == 1 ? u : u - kUnita / 2;
        unita.codice_edificio = e == 1 ? "01" : "02";
        unita.descrizione = "Unita " + std::to_string(u);
        unita.codice_proprietario = QStringLiteral("%1").arg(10000 + u).toStdString();
        unita.codice_inquilino = QStringLiteral("%1").arg(20000 + u).toStdString();
        for (int t = 1; t <= kTabelle; ++t)
            unita.valori_tabelle[static_cast<size_t>(t)] = 1 + (u * 7 + t * 13) % 50;
        Scrivi(h, QString::fromStdString(unita.codice_edificio) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')),
               unita, 0);
    }
    ChiudiArchivio(h);
    DatiGestione g;
    g.data_inizio = "20150101";
    g.data_fine = "20151231";
    g.importi_euro = 1.0;
    g.numero_rate = 12;
    for (int i = 1; i <= 12; ++i)
        g.date_rate[static_cast<size_t>(i)] = QStringLiteral("01/%1/2015").arg(i, 2, 10, QLatin1Char('0')).toStdString();
    Metti("ges", QStringLiteral("1"), g);
}

QTemporaryDir g_dir;
DatiCondominio g_condominio;
std::unique_ptr<prova::LimiteSqlite> g_limite;
std::vector<std::pair<uint64_t, FoglioCella>> g_celle;

QString Archivio(const char* breve)
{
    return NomeArchivio(QLatin1String(breve));
}

std::vector<QString> Archivi(std::initializer_list<const char*> brevi)
{
    std::vector<QString> a;
    for (const char* b : brevi)
        a.push_back(Archivio(b));
    return a;
}

// The globals on the budget's folder, its archives as they were kept (the
// budget not generated, the ledger empty), the counters open.
void Riapri()
{
    prova::Ricomincia(*g_limite, [] {
        prova::ImpostaGestione2015(prova::CartellaDati(g_dir));
        rec_condo = g_condominio;
    });
}

bool Genera()
{
    return GeneraPreventivo(false, true, [] { return true; }) == EsitoGenerazione::Fatta;
}

bool LimiteGenera()
{
    g_limite->Gruppo(Archivi({"edi", "spe", "tab", "ted", "bp", "ges"}), Archivio("pr"));
    return true;
}

bool Stprev3()
{
    FoglioModello foglio;
    return CompilaRipartizioneTabelle(foglio, false) > 0;
}

bool LimiteStprev3()
{
    g_limite->Inizia({});
    for (const QString& a : Archivi({"edi", "spe", "tab", "ted", "bp", "pp"}))
        benchmark::DoNotOptimize(g_limite->Leggi(a));
    g_limite->Finisci();
    prova::RifaiFoglio(g_celle);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    if (!g_dir.isValid()) return 1;
    Prepara(prova::CartellaDati(g_dir));
    g_condominio = rec_condo;
    g_limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(g_dir));
    if (!prova::PreparaLimite(*g_limite, Archivi({"edi", "spe", "tab", "ted", "bp", "ges", "pp", "sd", "pr"}), Riapri,
                              Genera))
        return 1;
    {
        Riapri();
        FoglioModello foglio;
        CompilaRipartizioneTabelle(foglio, false);
        g_celle = prova::CelleFoglio(foglio);
    }

    auto tempi = prova::MisuraTempi(argc, argv,
                                    {prova::DaCapo("genprev", Riapri, Genera),
                                     prova::DaCapo("genprev_limite", Riapri, LimiteGenera),
                                     prova::DaCapo("stprev3", Riapri, Stprev3),
                                     prova::DaCapo("stprev3_limite", Riapri, LimiteStprev3)},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    prova::StampaRapporto("genprev, definitive, 1000 units x 100 lines x 12 instalments, against plain SQLite",
                          tempi["genprev"], tempi["genprev_limite"], 3);
    prova::StampaRapporto("stprev3, 1000 units x 100 lines, 20 tables, against plain SQLite", tempi["stprev3"],
                          tempi["stprev3_limite"], 10);
    if (arch_pr != 0) ChiudiArchivio(arch_pr);
    return prova::EsitoLimiti();
}
