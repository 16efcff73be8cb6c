// The expense statement by item against one plain reading of the
// registrations:
//   statement  the rows by item (CaricaVociPerCategoria): the items read in
//              category order, then every registration added to its item
//              found by key;
//   scan       every record of mc read once through its date index;
// on 50,000 registrations and 500 items. Prints each figure and one
// "... ratio <n>" line: the statement's time over the raw scan's.
#include "reports/RendicontoSpese.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiVoceSpesa.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRegistrazioniRend = 50000;
constexpr int kVociRend = 500;

bool PreparaRendiconto()
{
    using namespace zp;
    if (!prova::CreaArchivi({"mc", "spe", "tab", "pr"})) return false;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
    for (int v = 1; v <= kVociRend; ++v) {
        DatiVoceSpesa r;
        r.descrizione = "Voce " + std::to_string(v);
        r.categoria = "Categoria " + std::to_string(v % 20);
        r.categoria_descrizione = CategoriaDescrizioneVoce(r.categoria, r.descrizione);
        r.tipo_voce = static_cast<int16_t>(v % 10 == 0 ? 2 : v % 7 == 0 ? 1 : 0);
        Scrivi(h, QString::fromStdString(r.descrizione), r, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("mc")), h) != 0) return false;
    for (int i = 1; i <= kRegistrazioniRend; ++i)
        Scrivi(h, ChiaveContatore(QStringLiteral("mc"), i),
               prova::Registrazione2024(i, "Voce " + std::to_string(1 + i % kVociRend)), 1);
    ChiudiArchivio(h);
    return true;
}

void RendicontoVoci(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::CaricaVociPerCategoria());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prova::PreparaDati(dir, "bench_rendiconto", PreparaRendiconto))
        return 1;
    zp::CaricaVociPerCategoria();

    auto tempi = prova::MisuraTempi(argc, argv, {{"scan", prova::ScansioneMc}, {"statement", RendicontoVoci}},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    prova::StampaRapporto("Rendiconto per voce, " + std::to_string(kRegistrazioniRend) + " registrazioni e " +
                              std::to_string(kVociRend) + " voci, against a read of mc",
                          tempi["statement"], tempi["scan"], 2);
    return prova::EsitoLimiti();
}
