// The dues of a large ledger: 20,000 rows in "sd", of which 500 belong to one
// person (dues, some with down payments) and the rest to 500 other persons,
// each with a previous-period credit, the budget instalments on the netting
// dates and other dues.
//   aperte      the person's open dues with what is still open on each
//               (the engine behind the receipt lists);
//   ragscad1    a netting run over the 500 credits (each reduces a first
//               instalment);
// each against a raw pass over the same archive:
//   aperte raw     one scan of the person's rows along the person-and-date
//                  index;
//   ragscad1 raw   one scan of the whole "sd" in date order.
// Prints Google Benchmark's table, then one "... ratio <n>" line per pair.
#include "dues/Incassi.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "MisureComuni.h"
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace zp;
using prova::Cifre;
using prova::RigaScadenza;

constexpr int kRighePersona = 500;
constexpr int kCrediti = 500;
constexpr int kRigheTotali = 20000;

const QString kPersona = QStringLiteral("00000");
const QString kPrima = QStringLiteral("20150201");
const QString kSeconda = QStringLiteral("20150301");

QString Giorno(int n)
{
    return QStringLiteral("2015%1%2").arg(n % 12 + 1, 2, 10, QLatin1Char('0')).arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
}

void Prepara(const QString& cartella)
{
    prova::ImpostaGestione2015(cartella);
    prova::CreaArchivi({"sd", "pp", "edi", "pr"});
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);

    int32_t pp = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp);
    int32_t sd = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd);
    GruppoScritture gruppo;
    int n = 0;
    // The person of the list: 400 dues, 100 of them with a down payment.
    DatiNominativo p;
    p.nominativo = "Persona della lista";
    Scrivi(pp, kPersona, p, 0);
    for (int i = 0; i < kRighePersona - 100; ++i)
        Scrivi(sd, Cifre(++n),
               RigaScadenza(kPersona, QStringLiteral("01001"), Giorno(i), TipoScadenza_RataPreventivo, 100, 0), 0);
    for (int i = 0; i < 100; ++i) {
        DatiScadenza pag =
            RigaScadenza(kPersona, QStringLiteral("01001"), Giorno(i + 7), TipoScadenza_Pagamento, 0, 30);
        pag.saldata = 1;
        pag.acconto = 1.0;
        pag.numero_rata_pagata = Cifre(1 + i * 3).toStdString();
        Scrivi(sd, Cifre(++n), pag, 0);
    }
    // The other persons: a credit, the two instalments of the netting dates,
    // and other dues up to 20,000 rows.
    const int altre = (kRigheTotali - kRighePersona) / kCrediti - 3;
    for (int c = 1; c <= kCrediti; ++c) {
        const QString persona = QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
        const QString unita = QStringLiteral("01%1").arg(c, 3, 10, QLatin1Char('0'));
        p.nominativo = "Persona " + std::to_string(c);
        Scrivi(pp, persona, p, 0);
        Scrivi(sd, Cifre(++n),
               RigaScadenza(persona, unita, QStringLiteral("20150101"), TipoScadenza_SaldoPrecedenteProprietario, 0,
                            100),
               0);
        Scrivi(sd, Cifre(++n), RigaScadenza(persona, unita, kPrima, TipoScadenza_RataPreventivo, 150, 0), 0);
        Scrivi(sd, Cifre(++n), RigaScadenza(persona, unita, kSeconda, TipoScadenza_RataPreventivo, 150, 0), 0);
        for (int i = 0; i < altre; ++i)
            Scrivi(sd, Cifre(++n), RigaScadenza(persona, unita, Giorno(i + c), TipoScadenza_Addebito, 20, 0),
                   0);
    }
    gruppo.Conferma();
    ChiudiArchivio(sd);
    ChiudiArchivio(pp);
    ImpostaContatore(arch_pr, QStringLiteral("sd"), n);
}

QString g_cartella; // the data folder
QString g_copie;    // the copies of the ledger's files before any run

// The files of the ledger archive.
QStringList FileSd(const QString& cartella)
{
    return QDir(cartella).entryList({QFileInfo(NomeArchivio(QStringLiteral("sd"))).fileName() + QStringLiteral(".*")},
                                    QDir::Files);
}

void CopiaSd(const QString& da, const QString& a)
{
    for (const QString& f : FileSd(da)) {
        QFile::remove(QDir(a).filePath(f));
        QFile::copy(QDir(da).filePath(f), QDir(a).filePath(f));
    }
}

void RipristinaSd()
{
    CopiaSd(g_copie, g_cartella);
}

void BM_aperte(benchmark::State& state)
{
    size_t n = 0;
    for (auto _ : state) n = ScadenzeAperte(kPersona).size();
    state.counters["dues"] = static_cast<double>(n);
}

void BM_aperte_raw(benchmark::State& state)
{
    const std::string persona = kPersona.toStdString();
    for (auto _ : state) {
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QStringLiteral("sd")), h);
        DatiScadenza r;
        int n = 0;
        bool letta = Leggi(h, 3, 1, kPersona, r) == 0;
        if (!letta) letta = LeggiSuccessivo(h, 3, r) == 0;
        for (; letta && r.codice_nominativo == persona; letta = LeggiSuccessivo(h, 3, r) == 0) ++n;
        benchmark::DoNotOptimize(n);
        state.counters["rows"] = n;
        ChiudiArchivio(h);
    }
}

void BM_ragscad1(benchmark::State& state)
{
    size_t righe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RipristinaSd();
        state.ResumeTiming();
        righe = CompensaCreditiPrecedenti(kPrima, kSeconda, QStringLiteral("Rata ridotta")).size();
    }
    state.counters["log"] = static_cast<double>(righe);
}

void BM_ragscad1_raw(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(prova::Scorri<DatiScadenza>("sd", 1));
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir;
    Prepara(prova::CartellaDati(dir));
    g_cartella = QDir(dir.path()).absolutePath();
    g_copie = QDir(dir.path()).absoluteFilePath(QStringLiteral("copie"));
    QDir().mkpath(g_copie);
    CopiaSd(g_cartella, g_copie);

    prova::Registra({{"aperte", BM_aperte}, {"aperte_raw", BM_aperte_raw}}, {.iterazioni = 20});
    prova::Registra({{"ragscad1", BM_ragscad1}, {"ragscad1_raw", BM_ragscad1_raw}}, {.iterazioni = 3});
    auto tempi = prova::Esegui(argc, argv);
    prova::StampaRapporto("aperte (one person's open dues, 500 of 20000 rows)", tempi["aperte/iterations:20"],
                          tempi["aperte_raw/iterations:20"], 3);
    prova::StampaRapporto("ragscad1 (500 credits netted in 20000 rows)", tempi["ragscad1/iterations:3"],
                          tempi["ragscad1_raw/iterations:3"], 5);
    zp::ChiudiArchivio(zp::arch_pr);
    return prova::EsitoLimiti();
}
