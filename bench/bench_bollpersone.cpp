// Filling the lists of the print forms for a list of persons (BOLL7) on
// 5,000 units, "Entrambi" with the co-owners: every unit's owner, its
// tenant (every other unit) and its co-owners (every fifth unit has two),
// against one plain reading: every record of edi read once in primary-key
// order and one keyed read of pp for every person the units name.
// Prints each figure and one "... ratio <n>" line: the window's fill time
// over the plain reading's.
#include "slips/BOLL7.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "units/SelezioneDestinatari.h"

#include <benchmark/benchmark.h>
#include "RaccoltaTempi.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr int kUnitaBoll7 = 5000;

// Condominium "001", period "01": kUnitaBoll7 units in 5 buildings.
bool PreparaBoll7()
{
    using namespace zp;
    for (const char* b : {"edi", "pp"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0)
            return false;
    // The print-form archives the window lists (empty).
    if (CreaArchivio(NomeArchivio(QStringLiteral("modulo")), QStringLiteral("modulo")) != 0)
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
    for (int i = 0; i < kUnitaBoll7; ++i) {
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
        if (i % 5 == 0) {
            u.codici_comproprietari[1] = nuova();
            u.codici_comproprietari[2] = nuova();
        }
        Scrivi(edi, QString::fromLatin1(chiave), u, 1);
    }
    ChiudiArchivio(edi);
    ChiudiArchivio(pp);
    return true;
}

// Every unit read once, and each person it names read by key.
void LetturaBoll7(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        int n = 0;
        Apri_edi();
        Apri_pp();
        Inizio(arch_edi, 0);
        DatiUnita u;
        DatiNominativo p;
        auto leggi = [&](const std::string& codice) {
            if (!codice.empty() && Leggi(arch_pp, 0, 1, QString::fromStdString(codice), p) == 0)
                ++n;
        };
        while (LeggiSuccessivo(arch_edi, 0, u) == 0) {
            leggi(u.codice_proprietario);
            leggi(u.codice_inquilino);
            for (size_t i = 1; i <= 50; ++i)
                leggi(u.codici_comproprietari[i]);
        }
        Chiudi_pp();
        Chiudi_edi();
        benchmark::DoNotOptimize(n);
    }
}

// The window's two lists filled and ticked, as a click of an option does.
void ListeBoll7(benchmark::State& stato)
{
    zp::BOLL7 finestra;
    finestra.Selezione()->Comproprietari()->setChecked(true);
    for (auto _ : stato) {
        finestra.Selezione()->Riempi();
        benchmark::DoNotOptimize(finestra.Selezione()->List2());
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
    zp::data_oggi = QStringLiteral("15/03/2024");
    zp::rec_param = zp::Parametri{};
    zp::rec_condo = zp::DatiCondominio{};
    if (!PreparaBoll7()) {
        std::fprintf(stderr, "bench_bollpersone: the archives could not be prepared\n");
        return 1;
    }

    using Misura = void (*)(benchmark::State&);
    const std::pair<const char*, Misura> misure[] = {{"lettura", LetturaBoll7}, {"liste", ListeBoll7}};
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
    if (grezza > 0)
        std::printf("Liste di BOLL7 riempite, %d unita / lettura di edi e pp: ratio %.2f\n", kUnitaBoll7,
                    raccolta.tempi["liste"] / grezza);
    return 0;
}
