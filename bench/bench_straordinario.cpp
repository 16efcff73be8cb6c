// The extraordinary budget on a large condominium: 2,000 units with an owner
// and a tenant in four buildings of 500, 20 budget lines (half of them of the whole
// supercondominium, split among the buildings first), 12 instalments.
//   genstra          a definitive generation: every line allocated, every
//                    unit written once, the instalments written to "sd";
//   genstra limite   plain SQLite (LimiteSqlite): edi, spe, tab, ted and bs
//                    read once, the counter "sd" taken in a synced
//                    transaction of its own, and every row the generation
//                    writes (units, instalments, the budget) in one synced
//                    transaction.
// Every run starts from the budget not generated (the archives kept before
// the first run, put back outside the time); after a warm-up the runs take
// turns. Prints Google Benchmark's table, then the "genstra ... ratio <n>"
// line with its bound; returns 1 when the ratio passes it.
#include "extraordinary/GeneraStraordinario.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiStraordinario.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "LimiteSqlite.h"
#include "MisureComuni.h"
#include <memory>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zp;

constexpr int kUnitaStra = 2000;
// Units are numbered "001" to "999" within their building: four of 500.
constexpr int kEdificiStra = 4;
constexpr int kUnitaPerEdificio = kUnitaStra / kEdificiStra;
constexpr int kRigheStra = 20;

void PreparaStra(const QString& cartella)
{
    prova::ImpostaGestione2015(cartella);
    prova::CreaArchivi({"spe", "tab", "ted", "edi", "sd", "pr", "bs"});
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
    rec_condo = DatiCondominio{};
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = kEdificiStra;
    for (int e = 1; e <= kEdificiStra; ++e)
        rec_condo.unita_per_edificio[static_cast<size_t>(e)] = kUnitaPerEdificio;

    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("tab")), h);
    DatiTabella tab;
    tab.descrizione = "Generale";
    tab.tipo = TipoTabella_Millesimale;
    Scrivi(h, QStringLiteral("001"), tab, 0);
    ChiudiArchivio(h);
    DatiStraordinario bilancio;
    bilancio.descrizione = "Lavori";
    ApriArchivio(NomeArchivio(QStringLiteral("spe")), h);
    for (int r = 0; r < kRigheStra; ++r) {
        DatiVoceSpesa v;
        v.descrizione = "Voce " + std::to_string(r);
        v.numero_tabella = 1;
        v.percentuale_proprietario = 70;
        v.percentuale_inquilino = 30;
        v.supercondominio = static_cast<int16_t>(r % 2);
        Scrivi(h, QString::fromStdString(v.descrizione), v, 0);
        bilancio.voci_spesa[static_cast<size_t>(r)] = v.descrizione;
        bilancio.importi[static_cast<size_t>(r)] = 1000.0 + 37.5 * r;
        bilancio.edifici[static_cast<size_t>(r)] = r % 4 == 0 ? "01" : "02";
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("bs")), h);
    Scrivi(h, QStringLiteral("Lavori"), bilancio, 0);
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("ted")), h);
    for (int e = 1; e <= kEdificiStra; ++e) {
        DatiRipartizioneEdificio r;
        r.valori_tabelle[1] = 400 + 200 * e;
        Scrivi(h, QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')), r, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
    for (int u = 1; u <= kUnitaStra; ++u) {
        DatiUnita unita;
        const int e = (u - 1) / kUnitaPerEdificio + 1;
        const int numero = u - (e - 1) * kUnitaPerEdificio;
        unita.codice_edificio = QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')).toStdString();
        unita.codice_proprietario = QStringLiteral("%1").arg(10000 + u).toStdString();
        unita.codice_inquilino = QStringLiteral("%1").arg(20000 + u).toStdString();
        unita.valori_tabelle[1] = 1 + (u * 7) % 50;
        Scrivi(h, QString::fromStdString(unita.codice_edificio) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')),
               unita, 0);
    }
    ChiudiArchivio(h);
}

QTemporaryDir g_dir;
DatiCondominio g_condominio;
std::unique_ptr<prova::LimiteSqlite> g_limite;

QString Archivio(const char* breve)
{
    return NomeArchivio(QLatin1String(breve));
}

// The globals on the budget's folder, its archives as they were kept (the
// budget not generated, the ledger empty), the counters open.
void RiapriStra()
{
    prova::Ricomincia(*g_limite, [] {
        prova::ImpostaGestione2015(prova::CartellaDati(g_dir));
        rec_condo = g_condominio;
    });
}

PianoGenerazione PianoStra()
{
    PianoGenerazione p;
    p.numero_rate = 12;
    for (int i = 1; i <= 12; ++i)
        p.date[static_cast<size_t>(i)] = QStringLiteral("2015%1").arg(i * 100 + 1, 4, 10, QLatin1Char('0'));
    return p;
}

bool Genera()
{
    return GeneraStraordinario(QStringLiteral("Lavori"), PianoStra(), true, nullptr) == EsitoStraordinario::Fatta;
}

bool LimiteGenera()
{
    g_limite->Gruppo({Archivio("edi"), Archivio("spe"), Archivio("tab"), Archivio("ted"), Archivio("bs")},
                     Archivio("pr"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    if (!g_dir.isValid()) return 1;
    PreparaStra(prova::CartellaDati(g_dir));
    g_condominio = rec_condo;
    g_limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(g_dir));
    std::vector<QString> archivi;
    for (const char* b : {"edi", "spe", "tab", "ted", "bs", "sd", "pr"})
        archivi.push_back(Archivio(b));
    if (!prova::PreparaLimite(*g_limite, archivi, RiapriStra, Genera)) return 1;

    auto tempi = prova::MisuraTempi(argc, argv,
                                    {prova::DaCapo("genstra", RiapriStra, Genera),
                                     prova::DaCapo("genstra_limite", RiapriStra, LimiteGenera)},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    prova::StampaRapporto("genstra, definitive, 2000 units x 20 lines x 12 instalments, against plain SQLite",
                          tempi["genstra"], tempi["genstra_limite"], 2);
    if (arch_pr != 0) ChiudiArchivio(arch_pr);
    return prova::EsitoLimiti();
}
