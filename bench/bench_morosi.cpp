// What is owed, on a large period: 1,000 persons and 20,000 rows in "sd"
// (per person 15 dues through the year, 4 payments and a credit).
//   sitmor     the defaulters at a date (the window's "OK");
//   sitscad2   the payment situation at a date (the window's computation);
//   sitscad    the unpaid dues of the first half year into the grid;
// each against one raw scan of "sd" in key order (the fastest of 5 runs).
// Prints Google Benchmark's table, then one "... ratio <n>" line per figure.
#include "dues/SITMOR.h"
#include "dues/SITSCAD.h"
#include "dues/SITSCAD2.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "MisureComuni.h"
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace zp;

constexpr int kPersone = 1000;
constexpr int kDue = 15;
constexpr int kPagamenti = 4;

void Prepara(const QString& cartella)
{
    prova::ImpostaGestione2015(cartella);
    data_oggi = QStringLiteral("30/06/2015");
    prova::CreaArchivi({"sd", "pp", "edi", "pr"});
    int32_t pp = 0, sd = 0, edi = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp);
    ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd);
    ApriArchivio(NomeArchivio(QStringLiteral("edi")), edi);
    GruppoScritture gruppo;
    int n = 0;
    for (int c = 1; c <= kPersone; ++c) {
        const std::string persona = QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0')).toStdString();
        const std::string unita = QStringLiteral("01%1").arg(c, 3, 10, QLatin1Char('0')).toStdString();
        DatiNominativo p;
        p.nominativo = "Persona " + std::to_string(c);
        Scrivi(pp, QString::fromStdString(persona), p, 0);
        DatiUnita u;
        u.descrizione = "Unita " + std::to_string(c);
        Scrivi(edi, QString::fromStdString(unita), u, 0);
        auto riga = [&](const std::string& data, int16_t tipo, double addebito, double accredito,
                        const std::string& paga) {
            DatiScadenza s = prova::RigaScadenza(QString::fromStdString(persona), QString::fromStdString(unita),
                                                 QString::fromStdString(data), tipo, addebito, accredito);
            if (tipo == TipoScadenza_Pagamento) s.data_scadenza.clear();
            s.numero_rata_pagata = paga;
            s.saldata = tipo == TipoScadenza_Pagamento ? 1 : 0;
            s.acconto = tipo == TipoScadenza_Pagamento ? 1.0 : 0.0;
            Scrivi(sd, prova::Cifre(++n), s, 0);
            return n;
        };
        std::vector<int> rate;
        for (int i = 0; i < kDue; ++i)
            rate.push_back(riga(QStringLiteral("2015%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                    .arg(i / 12 * 10 + 1 + c % 9, 2, 10, QLatin1Char('0'))
                                    .toStdString(),
                                TipoScadenza_RataPreventivo, 100, 0, std::string()));
        for (int i = 0; i < kPagamenti; ++i)
            riga("20150315", TipoScadenza_Pagamento, 0, 60,
                 QStringLiteral("%1").arg(rate[size_t(i)], 8, 10, QLatin1Char('0')).toStdString());
        riga("20150101", TipoScadenza_SaldoPrecedenteProprietario, 0, 25, std::string());
    }
    gruppo.Conferma();
    ChiudiArchivio(pp);
    ChiudiArchivio(sd);
    ChiudiArchivio(edi);
}

void BM_raw(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(prova::Scorri<DatiScadenza>("sd", 0));
    }
}

void BM_sitmor(benchmark::State& state)
{
    SITMOR w;
    for (auto _ : state) w.Command1_Click();
    state.counters["lines"] = w.List1->count();
}

void BM_sitscad2(benchmark::State& state)
{
    SITSCAD2 w;
    for (auto _ : state) w.Calcola_situazione_pagamenti();
    state.counters["lines"] = w.XPLV1->topLevelItemCount();
}

void BM_sitscad(benchmark::State& state)
{
    SITSCAD w;
    for (auto _ : state) w.Carica_griglia();
    state.counters["lines"] = w.Righe->rowCount();
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir;
    Prepara(prova::CartellaDati(dir));

    // Each figure is the fastest of 5 runs of 5 iterations, the runs of all
    // four in turns: the machine may be shared, and one slow run of the scan
    // or of a report would move a ratio.
    auto tempi = prova::MisuraTempi(argc, argv,
                                    {{"raw", BM_raw}, {"sitmor", BM_sitmor}, {"sitscad2", BM_sitscad2},
                                     {"sitscad", BM_sitscad}},
                                    {.iterazioni = 5, .ripetizioni = 5}, true);
    for (const char* nome : {"sitmor", "sitscad2", "sitscad"})
        prova::StampaRapporto(std::string(nome) + " (1000 persons, 20000 rows, against one scan of sd)", tempi[nome],
                              tempi["raw"], 3);
    return prova::EsitoLimiti();
}
