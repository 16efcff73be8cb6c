// What the benchmark programs share: the application and the data folder
// they run on, the program's globals pointing at that folder, the measures
// registered and run the usual way (the times kept by RaccoltaTempi), the
// "... ratio <n>" lines, and the archives several of them fill alike.
#pragma once

#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QTemporaryDir;

namespace zp {
struct DatiMovimento;
struct DatiScadenza;
}

namespace prova {

// ---- application and data folder ----

// The application of a program that builds windows, on Qt's platform
// without a screen.
class ApplicazioneFinestre : public QApplication {
public:
    ApplicazioneFinestre(int& argc, char** argv);
};

// Every message of the program written on stderr after `prefisso` and
// answered at once with `risposta` (6: yes), as no one is there to answer.
void MessaggiSuStderr(int16_t risposta = 6, const char* prefisso = "message: ");

// The path of `dir` as the data folder is named: absolute, ending with '/'.
QString CartellaDati(const QTemporaryDir& dir);

// The globals of condominium "001", period "01", with the archives in
// `cartella`: default parameters and condominium record, amounts in euro.
void ImpostaCondominio(const QString& cartella);
// The same, with the period running through 2015.
void ImpostaGestione2015(const QString& cartella);

// The data folder of condominium "001", period "01" in `dir` (the globals
// set by ImpostaCondominio) filled by `prepara`; false when the folder
// could not be made, or, with the line "<programma>: the archives could not
// be prepared" on stderr, when it could not be filled.
bool PreparaDati(const QTemporaryDir& dir, const char* programma, const std::function<bool()>& prepara);

// ---- measures ----

// A named measure: a function of Google Benchmark.
struct Misura {
    std::string nome;
    std::function<void(benchmark::State&)> corpo;
};

// How the measures are run; every time is shown in milliseconds.
struct Modo {
    int iterazioni = 0;        // iterations of a run; 0: as many as the library finds steady
    double riscaldamento = 0;  // seconds run untimed before each measure; 0: none
    // Runs of each measure, only their aggregates reported: the median is
    // kept under the measure's bare name. 0: one run, kept under its full
    // name ("<name>/iterations:<n>" with fixed iterations).
    int ripetizioni = 0;
};

// Registers each measure, in this order, run as `modo` says.
void Registra(const std::vector<Misura>& misure, const Modo& modo);

// Runs every measure registered, the command line's options applied (the
// runs of all of them in turns, in a random order, when `alternate`), prints
// the library's table and returns each time as RaccoltaTempi keeps it.
std::map<std::string, double> Esegui(int argc, char** argv, bool alternate = false);

// Registra, then Esegui.
std::map<std::string, double> MisuraTempi(int argc, char** argv, const std::vector<Misura>& misure, const Modo& modo,
                                          bool alternate = false);

// Prints "<nome> (<misura>) ratio <tempo / base>" when both times were taken.
void StampaRapporto(const char* nome, const char* misura, double tempo, double base);

// ---- archives filled alike ----

// Creates each archive of the current condominium and period; false when
// any could not be created.
bool CreaArchivi(std::initializer_list<const char*> brevi);

// `unita` units in buildings of 1,000 (key: two digits of the building, from
// "01", then three of the unit), each with its owner, every other one with a
// tenant, every fifth with two co-owners when `comproprietari`; each person
// a new record of pp, its name in an order other than its code's. The
// archives edi and pp are created first.
bool PreparaUnitaEPersone(int unita, bool comproprietari);

// Every unit read once in key order, and each person it names read by key
// (its co-owners too when `comproprietari`); returns the persons read.
int LeggiUnitaEPersone(bool comproprietari);

// `n` with leading zeros to `cifre` digits: the keys of ledger rows, the
// codes of persons and units.
QString Cifre(int n, int cifre = 8);

// A row of the owners' and tenants' ledger of person `persona` and unit
// `unita` dated `data`, due on the same day, for the owner to pay.
zp::DatiScadenza RigaScadenza(const QString& persona, const QString& unita, const QString& data, int16_t tipo,
                              double addebito, double accredito, const std::string& descrizione = "Rata");

// The i-th registration of a period in 2024 on item `voce`: mostly expenses
// by table, some individual ones, credits and receipts (these with no item).
zp::DatiMovimento Registrazione2024(int i, const std::string& voce);

// Every record of the archive `breve` of the current condominium and period
// read once along index `indice`; returns how many were read.
template <class R> int Scorri(const char* breve, int indice = 0)
{
    int32_t h = 0;
    zp::ApriArchivio(zp::NomeArchivio(QLatin1String(breve)), h);
    zp::Inizio(h, indice);
    R rec;
    int n = 0;
    while (zp::LeggiSuccessivo(h, indice, rec) == 0)
        ++n;
    zp::ChiudiArchivio(h);
    return n;
}

// Every registration of mc read once along its date index.
void ScansioneMc(benchmark::State& stato);

// Suppliers 1..quanti written into the open archive `ff`, with the code of
// the counter "conto" and a name in an order other than the codes'.
void ScriviFornitori(int32_t ff, int quanti);

} // namespace prova
