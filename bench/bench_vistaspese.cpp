// The expenses view against one plain reading of the registrations:
//   VISSPES    the expenses of the period with their item's table and their
//              supplier (SpeseRegistrate), each item, table and supplier
//              read once;
//   uncached   the same rows with the three lookups made for every row;
//   scan       every record of mc read once through its date index;
// on 20,000 registrations (60 items over 12 tables, 300 suppliers).
// Prints each figure and one "... ratio <n>" line per engine: its time over
// the raw scan's.
#include "expenses/VistaSpese.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRegistrazioni = 20000;
constexpr int kVoci = 60;
constexpr int kTabelle = 12;
constexpr int kFornitori = 300;

bool Prepara()
{
    using namespace zp;
    if (!prova::CreaArchivi({"mc", "spe", "tab", "ff", "pr"})) return false;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("tab")), h) != 0) return false;
    for (int t = 1; t <= kTabelle; ++t) {
        DatiTabella r;
        r.descrizione = "Tabella " + std::to_string(t);
        r.tipo = 1;
        Scrivi(h, QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0')), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
    for (int v = 1; v <= kVoci; ++v) {
        DatiVoceSpesa r;
        r.descrizione = "Voce " + std::to_string(v);
        r.numero_tabella = static_cast<int16_t>(1 + v % kTabelle);
        Scrivi(h, QString::fromStdString(r.descrizione), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("ff")), h) != 0) return false;
    for (int f = 1; f <= kFornitori; ++f) {
        DatiFornitore r;
        r.nominativo = "Fornitore " + std::to_string(f);
        Scrivi(h, ChiaveContatore(QStringLiteral("conto"), f), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("mc")), h) != 0) return false;
    for (int i = 1; i <= kRegistrazioni; ++i) {
        DatiMovimento m = prova::Registrazione2024(i, "Voce " + std::to_string(1 + i % kVoci));
        if (i % 3 != 0) m.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), 1 + i % kFornitori).toStdString();
        Scrivi(h, ChiaveContatore(QStringLiteral("mc"), i), m, 1);
    }
    ChiudiArchivio(h);
    return true;
}

void Visspes(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::SpeseRegistrate());
}

// The same rows with every lookup made again for each registration.
void SenzaCache(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        ElencoVistaSpese e;
        Apri_mc();
        Apri_spe();
        Apri_tab();
        Apri_ff();
        Inizio(arch_mc, 1);
        DatiMovimento m;
        while (LeggiSuccessivo(arch_mc, 1, m) == 0) {
            if (m.tipo >= 5 || m.avere == 0) continue;
            RigaVistaSpese r;
            r.data = QString::fromStdString(m.data);
            r.descrizione = QString::fromStdString(m.descrizione);
            r.avere = m.avere;
            r.voce = QString::fromStdString(m.voce_spesa);
            DatiVoceSpesa v;
            DatiTabella t;
            if (Leggi(arch_spe, 0, 1, r.voce, v) == 0 &&
                Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')), t) == 0)
                r.tabella = QString::fromStdString(t.descrizione);
            DatiFornitore f;
            if (!m.codice_fornitore.empty() && Leggi(arch_ff, 0, 1, QString::fromStdString(m.codice_fornitore), f) == 0)
                r.fornitore = QString::fromStdString(f.nominativo);
            e.totale += Currency(m.avere);
            e.righe.push_back(std::move(r));
        }
        Chiudi_ff();
        Chiudi_tab();
        Chiudi_spe();
        Chiudi_mc();
        benchmark::DoNotOptimize(e);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prova::PreparaDati(dir, "bench_vistaspese", Prepara))
        return 1;
    for (int giro = 0; giro < 2; ++giro)
        zp::SpeseRegistrate();

    auto tempi = prova::MisuraTempi(argc, argv,
                                    {{"scan", prova::ScansioneMc}, {"VISSPES", Visspes}, {"uncached", SenzaCache}},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    // Without the cache of its lookups the view is many times slower: shown
    // for comparison, it bounds nothing.
    if (tempi["scan"] > 0)
        std::printf("VISSPES senza cache delle ricerche, %d registrazioni: %.1f volte la lettura di mc\n",
                    kRegistrazioni, tempi["uncached"] / tempi["scan"]);
    prova::StampaRapporto("VISSPES, " + std::to_string(kRegistrazioni) + " registrazioni, against a read of mc",
                          tempi["VISSPES"], tempi["scan"], 2);
    return prova::EsitoLimiti();
}
