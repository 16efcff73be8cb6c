// Filling the recipient lists of the letters, the e-mails and the labels
// ("Entrambi": every unit's owner and tenant) on 10,000 units, against one
// plain reading: every record of edi read once in primary-key order and one
// keyed read of pp for every person the units name.
// The fill is measured as the engine that builds the lines in both orders
// and as the window's two lists filled and ticked. Prints each figure and
// one "... ratio <n>" line for each: its time over the plain reading's.
#include "units/Destinatari.h"
#include "units/SelezioneDestinatari.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <benchmark/benchmark.h>
#include "RaccoltaTempi.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kUnita = 10000;

// Condominium "001", period "01": kUnita units in 10 buildings, each with
// its owner, every other one with a tenant too.
bool Prepara()
{
    using namespace zp;
    for (const char* b : {"edi", "pp"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0)
            return false;
    int32_t edi = 0, pp = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp) != 0) return false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), edi) != 0) return false;
    int persona = 0;
    auto nuova = [&]() {
        DatiNominativo p;
        ++persona;
        char nome[40];
        std::snprintf(nome, sizeof nome, "Cognome%05d Nome", (persona * 7919) % 99991);
        p.nominativo = nome;
        p.indirizzo = "Via Roma 1";
        p.citta = "Torino";
        const QString codice = ChiaveContatore(QStringLiteral("conto"), persona);
        Scrivi(pp, codice, p, 1);
        return codice.toStdString();
    };
    for (int i = 0; i < kUnita; ++i) {
        DatiUnita u;
        char chiave[8];
        std::snprintf(chiave, sizeof chiave, "%02d%03d", 1 + i / 1000, i % 1000);
        u.codice_edificio = std::string(chiave, 2);
        u.interno = std::to_string(i % 1000);
        u.scala = "A";
        u.piano = std::to_string(i % 8);
        u.descrizione = "Appartamento";
        u.codice_proprietario = nuova();
        if (i % 2 == 0)
            u.codice_inquilino = nuova();
        Scrivi(edi, QString::fromLatin1(chiave), u, 1);
    }
    ChiudiArchivio(edi);
    ChiudiArchivio(pp);
    return true;
}

// Every unit read once, and each person it names read by key.
void LetturaGrezza(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        int n = 0;
        Apri_edi();
        Apri_pp();
        Inizio(arch_edi, 0);
        DatiUnita u;
        DatiNominativo p;
        while (LeggiSuccessivo(arch_edi, 0, u) == 0) {
            if (Leggi(arch_pp, 0, 1, QString::fromStdString(u.codice_proprietario), p) == 0)
                ++n;
            if (!u.codice_inquilino.empty() && Leggi(arch_pp, 0, 1, QString::fromStdString(u.codice_inquilino), p) == 0)
                ++n;
        }
        Chiudi_pp();
        Chiudi_edi();
        benchmark::DoNotOptimize(n);
    }
}

void Riempimento(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(zp::Elenco_destinatari(zp::SceltaDestinatari::Entrambi, false, zp::rec_condo));
}

// The lists of the window: both filled, every line ticked.
void Liste(benchmark::State& stato)
{
    zp::SelezioneDestinatari selezione{zp::NomiSelezione{}};
    for (auto _ : stato) {
        selezione.Riempi();
        benchmark::DoNotOptimize(selezione.List2());
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    zp::cartella_dati = dir.path() + QLatin1Char('/');
    zp::codice_condominio = QStringLiteral("001");
    zp::codice_gestione = QStringLiteral("01");
    zp::rec_param = zp::Parametri{};
    zp::rec_condo = zp::DatiCondominio{};
    if (!Prepara()) {
        std::fprintf(stderr, "bench_destinatari: the archives could not be prepared\n");
        return 1;
    }
    // Read through once before the measures.
    for (int giro = 0; giro < 2; ++giro)
        zp::Elenco_destinatari(zp::SceltaDestinatari::Entrambi, false, zp::rec_condo);

    using Misura = void (*)(benchmark::State&);
    const std::pair<const char*, Misura> misure[] = {
        {"lettura", LetturaGrezza}, {"elenchi", Riempimento}, {"liste", Liste}};
    for (const auto& [nome, f] : misure)
        benchmark::RegisterBenchmark(nome, f)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    RaccoltaTempi raccolta;
    benchmark::RunSpecifiedBenchmarks(&raccolta);
    benchmark::Shutdown();

    const double grezza = raccolta.tempi["lettura"];
    if (grezza > 0) {
        std::printf("Elenchi dei destinatari, %d unita / lettura di edi e pp: ratio %.2f\n", kUnita,
                    raccolta.tempi["elenchi"] / grezza);
        std::printf("Liste della finestra riempite, %d unita / lettura di edi e pp: ratio %.2f\n", kUnita,
                    raccolta.tempi["liste"] / grezza);
    }
    return 0;
}
