// The commitments list over 100,000 commitments, against a raw scan of the
// same archive along its deadline index.
//   scan raw    every record of imp read along index 1, nothing else;
//   list fill   the list's rows with every filter open (every record shown:
//               the cells and colours of 100,000 rows);
//   list fill window  the same rows put into the window's list control;
//   new key     the key of a new commitment (the last key only is read).
// After a warm-up the runs of all of them take turns. Prints Google
// Benchmark's table, then "list fill ... ratio <n>" and "new key ... ratio
// <n>" (each time over the raw scan's) with their bounds; returns 1 when a
// ratio passes its bound.
#include "agenda/ComuniAgenda.h"
#include "agenda/ControlliAgenda.h"
#include "agenda/Impegni.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include "MisureComuni.h"
#include <cstdio>
#include <random>

namespace {

using namespace zp;

constexpr int kImpegni = 100000;

bool Prepara()
{
    std::mt19937 caso(7);
    Apri_imp();
    if (stato_archivi != 0)
        return false;
    GruppoScritture gruppo;
    for (int i = 1; i <= kImpegni; ++i) {
        DatiImpegno r;
        char data[16];
        std::snprintf(data, sizeof data, "%04d%02d%02d", 2005 + static_cast<int>(caso() % 15),
                      1 + static_cast<int>(caso() % 12), 1 + static_cast<int>(caso() % 28));
        r.data_termine = data;
        r.data_richiesta = data;
        r.descrizione = "Verifica impianto e preventivo n. " + std::to_string(i);
        r.note = "Chiamare prima dell'intervento";
        r.richiedente = "Bianchi Anna";
        r.condominio = "Condominio Aurora " + std::to_string(i % 40);
        r.priorita = static_cast<int16_t>(caso() % 3);
        r.tipo_richiedente = static_cast<int16_t>(caso() % 3);
        r.stato = static_cast<int16_t>(caso() % 2);
        if (r.stato == 1)
            r.data_chiusura = "15/03/2015";
        char chiave[16];
        std::snprintf(chiave, sizeof chiave, "%08d", i);
        if (Scrivi(arch_imp, QString::fromLatin1(chiave), r, 1) != 0)
            return false;
    }
    if (gruppo.Conferma() != 0)
        return false;
    Chiudi_imp();
    return true;
}

void BM_scan(benchmark::State& state)
{
    for (auto _ : state) {
        Apri_imp();
        Inizio(arch_imp, 1);
        DatiImpegno r;
        QString chiave;
        int n = 0;
        while (LeggiSuccessivo(arch_imp, 1, r, &chiave) == 0)
            ++n;
        Chiudi_imp();
        if (n != kImpegni)
            state.SkipWithError("scan incomplete");
    }
}

void BM_fill(benchmark::State& state)
{
    FiltroImpegni tutti;
    tutti.dalla_data = QStringLiteral("00000000");
    tutti.priorita = -1;
    tutti.stato = -1;
    for (auto _ : state) {
        const auto righe = Elenco_impegni(tutti);
        if (static_cast<int>(righe.size()) != kImpegni)
            state.SkipWithError("fill incomplete");
    }
}

// The whole fill of the window's list: the rows read, then put into the
// list control (what "Carica dati" does).
void BM_fill_window(benchmark::State& state)
{
    FiltroImpegni tutti;
    tutti.dalla_data = QStringLiteral("00000000");
    tutti.priorita = -1;
    tutti.stato = -1;
    QWidget finestra;
    QTreeWidget* elenco = Elenco_agenda(Intestazioni_impegni(), {90, 80, 400, 120, 200, 300, 120, 500, 10}, &finestra);
    finestra.resize(1200, 600);
    finestra.show();
    for (auto _ : state) {
        Riempi_elenco_agenda(elenco, Elenco_impegni(tutti));
        QApplication::processEvents();
        if (elenco->topLevelItemCount() != kImpegni)
            state.SkipWithError("list incomplete");
        state.PauseTiming();
        elenco->clear();
        state.ResumeTiming();
    }
}

void BM_key(benchmark::State& state)
{
    for (auto _ : state) {
        Apri_imp();
        const QString chiave = Chiave_successiva(arch_imp);
        Chiudi_imp();
        if (chiave != QStringLiteral("00100001"))
            state.SkipWithError("wrong key");
    }
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dati;
    cartella_dati = prova::CartellaDati(dati);
    if (!Prepara()) {
        std::fprintf(stderr, "the commitments could not be prepared\n");
        return 1;
    }
    prova::Registra({{"scan_raw", BM_scan}, {"list_fill", BM_fill}},
                    {.iterazioni = 3, .riscaldamento = 0.05, .ripetizioni = 3});
    prova::Registra({{"list_fill_window", BM_fill_window}}, {.iterazioni = 2, .riscaldamento = 0.05, .ripetizioni = 3});
    prova::Registra({{"new_key", BM_key}}, {.iterazioni = 50, .ripetizioni = 3});
    auto tempi = prova::Esegui(argc, argv, true);
    prova::StampaRapporto("list fill (100,000 commitments, every one shown)", tempi["list_fill"], tempi["scan_raw"], 2);
    prova::StampaRapporto("list fill into the window's list (100,000 commitments)", tempi["list_fill_window"],
                          tempi["scan_raw"], 2);
    prova::StampaRapporto("new key (100,000 commitments)", tempi["new_key"], tempi["scan_raw"], 0.05);
    return prova::EsitoLimiti();
}
