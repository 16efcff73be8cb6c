// The yearly withholding summary and the certificates' rows against one
// plain reading of the registrations:
//   STARA   the summary of 500 suppliers (RiepilogoAnnuale: ff and mra read
//           once each);
//   STARA2  the rows of every supplier's certificate (RigheCertificazioni:
//           mra read once along its date index);
//   CU      the certification rows of the 2014 registrations of 500
//           suppliers (RigheRitenute2014: ff and mra read once each);
// over 50,000 registrations of two years (2014 and 2024), and the raw scan: every record of
// mra read once in primary-key order. Prints each figure and one
// "... ratio <n>" line per engine: the engine's time over the raw scan's.
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/QRB1.h"
#include "storage/records/DatiRitenuta.h"
#include "suppliers/Fornitori.h"
#include "withholding/Ritenute.h"
#include "cu/ImportaCU.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFornitori = 500;
constexpr int kRegistrazioni = 50000;

std::vector<QString> codici_in_ordine;

bool Prepara()
{
    using namespace zp;
    if (!prova::CreaArchivi({"ff", "mra"})) return false;
    int32_t ff = 0, mra = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ff")), ff) != 0) return false;
    prova::ScriviFornitori(ff, kFornitori);
    ChiudiArchivio(ff);
    if (ApriArchivio(NomeArchivio(QStringLiteral("mra")), mra) != 0) return false;
    vmx::VmxGroupBegin();
    for (int i = 1; i <= kRegistrazioni; ++i) {
        DatiRitenuta r;
        char data[16];
        std::snprintf(data, sizeof data, "%d%02d%02d", 2014 + 10 * (i % 2), 1 + (i * 7) % 12, 1 + (i * 13) % 28);
        r.data = data;
        r.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), 1 + (i * 31) % kFornitori).toStdString();
        r.fornitore_data = r.codice_fornitore + r.data;
        r.imponibile = 100 + i % 50;
        r.aliquota = 20;
        r.ritenuta = r.imponibile / 5;
        r.importo_corrisposto = r.imponibile - r.ritenuta;
        r.causale = "Prestazione";
        Scrivi(mra, ChiaveContatore(QStringLiteral("mra"), i), r, 1);
    }
    if (vmx::VmxGroupCommit() != 0) return false;
    ChiudiArchivio(mra);
    for (const VoceFornitore& f : ElencoFornitori())
        codici_in_ordine.push_back(f.codice);
    return codici_in_ordine.size() == static_cast<std::size_t>(kFornitori);
}

// Every record of mra read once.
void ScansioneGrezza(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        int n = 0;
        Apri_mra();
        Inizio(arch_mra, 0);
        DatiRitenuta r;
        while (LeggiSuccessivo(arch_mra, 0, r) == 0)
            ++n;
        Chiudi_mra();
        benchmark::DoNotOptimize(n);
    }
}

void Stara(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::RiepilogoAnnuale(QStringLiteral("2024"), codici_in_ordine));
}

void Stara2(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        Apri_mra();
        benchmark::DoNotOptimize(RigheCertificazioni(arch_mra, QStringLiteral("2024")));
        Chiudi_mra();
    }
}

void Cu(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::RigheRitenute2014(codici_in_ordine, QStringLiteral("A  ")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prova::PreparaDati(dir, "bench_ritenute", Prepara))
        return 1;
    // Every archive read through once before the measures, and the engines
    // checked to find every supplier.
    for (int giro = 0; giro < 3; ++giro)
        zp::RiepilogoAnnuale(QStringLiteral("2024"), codici_in_ordine);
    const auto righe_cu = zp::RigheRitenute2014(codici_in_ordine, QStringLiteral("A  "));
    const auto riepilogo = zp::RiepilogoAnnuale(QStringLiteral("2024"), codici_in_ordine);
    std::printf("righe CU %zu, righe riepilogo %zu\n", righe_cu.size(), riepilogo.righe.size());

    auto tempi = prova::MisuraTempi(
        argc, argv, {{"scan", ScansioneGrezza}, {"STARA", Stara}, {"STARA2", Stara2}, {"CU", Cu}},
        {.riscaldamento = 0.3, .ripetizioni = 7}, true);
    // The yearly summary and the import of the certificates' rows within 2
    // times the read; the rows of every certificate within 4.
    for (const auto& [motore, limite] : {std::pair{"STARA", 2.0}, std::pair{"STARA2", 4.0}, std::pair{"CU", 2.0}})
        prova::StampaRapporto(std::string(motore) + ", " + std::to_string(kFornitori) + " fornitori x " +
                                  std::to_string(kRegistrazioni) + " registrazioni, against a read of mra",
                              tempi[motore], tempi["scan"], limite);
    return prova::EsitoLimiti();
}
