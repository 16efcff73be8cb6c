// The suppliers' situations against one plain reading of their archives:
//   SITSCAFF   the unpaid items of the whole year with what is left to pay
//              on each (ScadenzeNonPagate);
//   SITSCAFF2  every supplier's totals due and paid (SituazionePagamentiFornitori);
//   STAFORN2   the suppliers above a yearly amount (FornitoriOltre);
// each on 200 and on 2,000 suppliers with a ledger of 20,000 rows, and the
// raw scan: every record of ff and of sf read once in primary-key order.
// Prints each figure and one "... ratio <n>" line per engine and size: the
// engine's time over the raw scan's. Each engine reads every archive once,
// so its ratio stays the same whatever the number of suppliers.
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/QRB1.h"
#include "suppliers/SituazioniFornitori.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRighe = 20000;

// Prepares condominium `condominio`, period "01", with `fornitori` suppliers
// and kRighe ledger rows: invoices, and a payment on account of every third
// invoice.
bool Prepara(const QString& condominio, int fornitori)
{
    using namespace zp;
    for (const char* b : {"ff", "sf", "pr", "ges"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b), condominio, QStringLiteral("01")),
                         QString::fromLatin1(b)) != 0)
            return false;
    int32_t ff = 0, sf = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ff"), condominio, QStringLiteral("01")), ff) != 0) return false;
    prova::ScriviFornitori(ff, fornitori);
    ChiudiArchivio(ff);
    if (ApriArchivio(NomeArchivio(QStringLiteral("sf"), condominio, QStringLiteral("01")), sf) != 0) return false;
    for (int i = 1; i <= kRighe; ++i) {
        DatiScadenzaFornitore r;
        const int fornitore = 1 + (i * 31) % fornitori;
        char data[16];
        std::snprintf(data, sizeof data, "2024%02d%02d", 1 + (i * 7) % 12, 1 + (i * 13) % 28);
        r.data = data;
        r.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), fornitore).toStdString();
        r.fornitore_data = r.codice_fornitore + r.data;
        r.descrizione = "Fattura";
        if (i % 3 == 0) {
            // A payment on account of the row before.
            r.importo_pagato = 10;
            r.acconto = 1.0;
            r.pagata = 1;
            r.tipo = TipoScadenzaFornitore_Pagamento;
            r.numero_fattura_pagata = i - 1;
            r.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), 1 + ((i - 1) * 31) % fornitori).toStdString();
            r.fornitore_data = r.codice_fornitore + r.data;
        } else {
            r.importo_dovuto = 100 + i % 50;
            r.tipo = TipoScadenzaFornitore_Fattura;
        }
        Scrivi(sf, ChiaveContatore(QStringLiteral("sf"), i), r, 1);
    }
    ChiudiArchivio(sf);
    return true;
}

void Contesto(const QString& condominio)
{
    zp::codice_condominio = condominio;
    zp::codice_gestione = QStringLiteral("01");
}

// Every record of ff and sf read once.
void ScansioneGrezza(benchmark::State& stato, QString condominio)
{
    using namespace zp;
    Contesto(condominio);
    for (auto _ : stato) {
        int n = 0;
        Apri_ff();
        Inizio(arch_ff, 0);
        DatiFornitore f;
        while (LeggiSuccessivo(arch_ff, 0, f) == 0)
            ++n;
        Chiudi_ff();
        Apri_sf();
        Inizio(arch_sf, 0);
        DatiScadenzaFornitore r;
        while (LeggiSuccessivo(arch_sf, 0, r) == 0)
            ++n;
        Chiudi_sf();
        benchmark::DoNotOptimize(n);
    }
}

void Sitscaff(benchmark::State& stato, QString condominio)
{
    Contesto(condominio);
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::ScadenzeNonPagate(QStringLiteral("20240101"), QStringLiteral("20241231")));
}

void Sitscaff2(benchmark::State& stato, QString condominio)
{
    Contesto(condominio);
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::SituazionePagamentiFornitori());
}

void Staforn2(benchmark::State& stato, QString condominio)
{
    Contesto(condominio);
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::FornitoriOltre(QStringLiteral("2024"), zp::Currency(1000), QString()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::pair<int, QString> misure[] = {{200, QStringLiteral("001")}, {2000, QStringLiteral("002")}};
    if (!prova::PreparaDati(dir, "bench_fornitori", [&] {
            for (const auto& [n, cond] : misure)
                if (!Prepara(cond, n)) return false;
            return true;
        }))
        return 1;

    // Every archive read through once before the measures, so that none is
    // measured while the store still settles the writes of its preparation.
    for (const auto& [n, cond] : misure) {
        Contesto(cond);
        for (int giro = 0; giro < 3; ++giro) {
            zp::SituazionePagamentiFornitori();
            zp::ScadenzeNonPagate(QStringLiteral("20240101"), QStringLiteral("20241231"));
        }
    }

    // Warmed up and repeated, the fastest run kept: the machine's load weighs on
    // every figure alike.
    using Corpo = void (*)(benchmark::State&, QString);
    const std::pair<const char*, Corpo> motori[] = {
        {"scan/", ScansioneGrezza}, {"SITSCAFF/", Sitscaff}, {"SITSCAFF2/", Sitscaff2}, {"STAFORN2/", Staforn2}};
    std::vector<prova::Misura> misurate;
    for (const auto& [n, cond] : misure)
        for (const auto& [nome, f] : motori)
            misurate.push_back({nome + std::to_string(n), [f, cond](benchmark::State& stato) { f(stato, cond); }});
    auto tempi = prova::MisuraTempi(argc, argv, misurate, {.riscaldamento = 0.3, .ripetizioni = 7}, true);

    // Each engine against the scan at both sizes (within 5 times), and how
    // much its ratio grows from 200 to 2,000 suppliers: it must not grow
    // with them.
    for (const char* motore : {"SITSCAFF", "SITSCAFF2", "STAFORN2"}) {
        double rapporti[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const auto& [n, cond] = misure[i];
            const std::string s = std::to_string(n);
            const double t = tempi[std::string(motore) + "/" + s], grezza = tempi["scan/" + s];
            if (grezza > 0) rapporti[i] = t / grezza;
            prova::StampaRapporto(std::string(motore) + ", " + s + " fornitori x " + std::to_string(kRighe) +
                                      " righe, against a read of ff and sf",
                                  t, grezza, 5);
        }
        prova::StampaRapporto(std::string(motore) + ", growth of its ratio from 200 to 2000 fornitori", rapporti[1],
                              rapporti[0], 1.5);
    }
    return prova::EsitoLimiti();
}
