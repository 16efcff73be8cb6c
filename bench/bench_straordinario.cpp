// The extraordinary budget on a large condominium: 2,000 units with an owner
// and a tenant in two buildings, 20 budget lines (half of them of the whole
// supercondominium, split among the buildings first), 12 instalments.
//   genstra       a definitive generation: every line allocated, every unit
//                 written once, the instalments written to "sd";
//   genstra raw   20 scans of "edi" that read and rewrite every unit, each
//                 scan's rewrites in one group of writes.
// Prints Google Benchmark's table, then the "genstra ... ratio <n>" line.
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
#include "MisureComuni.h"
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zp;

constexpr int kUnitaStra = 2000;
constexpr int kRigheStra = 20;

void PreparaStra(const QString& cartella)
{
    prova::ImpostaGestione2015(cartella);
    prova::CreaArchivi({"spe", "tab", "ted", "edi", "sd", "pr", "bs"});
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
    rec_condo = DatiCondominio{};
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.unita_per_edificio[1] = kUnitaStra / 2;
    rec_condo.unita_per_edificio[2] = kUnitaStra / 2;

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
    for (int e = 1; e <= 2; ++e) {
        DatiRipartizioneEdificio r;
        r.valori_tabelle[1] = 400 + 200 * e;
        Scrivi(h, QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')), r, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
    for (int u = 1; u <= kUnitaStra; ++u) {
        DatiUnita unita;
        const int e = u <= kUnitaStra / 2 ? 1 : 2;
        const int numero = e == 1 ? u : u - kUnitaStra / 2;
        unita.codice_edificio = e == 1 ? "01" : "02";
        unita.codice_proprietario = QStringLiteral("%1").arg(10000 + u).toStdString();
        unita.codice_inquilino = QStringLiteral("%1").arg(20000 + u).toStdString();
        unita.valori_tabelle[1] = 1 + (u * 7) % 50;
        Scrivi(h, QString::fromStdString(unita.codice_edificio) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')),
               unita, 0);
    }
    ChiudiArchivio(h);
}

// Back to a budget not generated, with an empty ledger.
void RiapriStra()
{
    CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd"));
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("bs")), h);
    DatiStraordinario b;
    Leggi(h, 0, 1, QStringLiteral("Lavori"), b);
    b.definitivo = 0;
    Scrivi(h, QStringLiteral("Lavori"), b, 0);
    ChiudiArchivio(h);
}

PianoGenerazione PianoStra()
{
    PianoGenerazione p;
    p.numero_rate = 12;
    for (int i = 1; i <= 12; ++i)
        p.date[static_cast<size_t>(i)] = QStringLiteral("2015%1").arg(i * 100 + 1, 4, 10, QLatin1Char('0'));
    return p;
}

void BM_genstra(benchmark::State& state)
{
    const PianoGenerazione piano = PianoStra();
    int rate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RiapriStra();
        state.ResumeTiming();
        if (GeneraStraordinario(QStringLiteral("Lavori"), piano, true, &rate) != EsitoStraordinario::Fatta)
            state.SkipWithError("generation failed");
    }
    state.counters["rows"] = rate;
}

void BM_genstra_raw(benchmark::State& state)
{
    for (auto _ : state) {
        DatiUnita u;
        QString k;
        for (int r = 0; r < kRigheStra; ++r) {
            int32_t h = 0;
            ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
            std::vector<std::pair<QString, DatiUnita>> lette;
            Inizio(h, 0);
            while (LeggiSuccessivo(h, 0, u, &k) == 0)
                lette.emplace_back(k, u);
            GruppoScritture gruppo;
            for (const auto& [chiave, unita] : lette)
                Scrivi(h, chiave, unita, 2);
            gruppo.Conferma();
            ChiudiArchivio(h);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir;
    PreparaStra(prova::CartellaDati(dir));
    auto tempi = prova::MisuraTempi(argc, argv, {{"genstra", BM_genstra}, {"genstra_raw", BM_genstra_raw}},
                                    {.iterazioni = 3});
    prova::StampaRapporto("genstra", "definitive, 2000 units x 20 lines x 12 instalments",
                          tempi["genstra/iterations:3"], tempi["genstra_raw/iterations:3"]);
    zp::ChiudiArchivio(zp::arch_pr);
    return 0;
}
