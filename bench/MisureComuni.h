// What the benchmark programs share: the application and the data folder
// they run on, the program's globals pointing at that folder, the measures
// registered and run the usual way (the times kept by RaccoltaTempi), the
// "... ratio <n>" lines, and the archives several of them fill alike.
#pragma once

#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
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
// set by ImpostaCondominio) filled by `prepara`, every write of it in one
// group; false when the folder could not be made, or, with the line
// "<programma>: the archives could not be prepared" on stderr, when it
// could not be filled.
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
    // Seconds run untimed before each measure (with a fixed number of
    // iterations: one iteration, whatever the seconds); 0: none.
    double riscaldamento = 0;
    // Runs of each measure, only their aggregates reported: the fastest is
    // kept under the measure's bare name. 0: one run, kept under its full
    // name ("<name>/iterations:<n>" with fixed iterations).
    int ripetizioni = 0;
};

class LimiteSqlite;

// A measure whose every run starts afresh: before each run, outside the
// time, `inizio` (the globals set, the archives put back as they were
// kept); then `corpo` is timed, and its false ends the measure as failed.
Misura DaCapo(const std::string& nome, std::function<void()> inizio, std::function<bool()> corpo);

// The start of a run on archives kept by `limite`: the counters' archive
// closed, the globals set by `globali`, every archive put back as it was
// kept, the counters open again under arch_pr as the program keeps them.
void Ricomincia(LimiteSqlite& limite, const std::function<void()>& globali);

// The limit of an operation made ready: every archive of `archivi` kept
// as it is now, then one run of the program from them (`inizio`, then
// `corpo`) taken as the rows the limit writes. False when an archive could
// not be kept or the run failed.
bool PreparaLimite(LimiteSqlite& limite, const std::vector<QString>& archivi, const std::function<void()>& inizio,
                   const std::function<bool()>& corpo);

// Registers each measure, in this order, run as `modo` says.
void Registra(const std::vector<Misura>& misure, const Modo& modo);

// Runs every measure registered, the command line's options applied (the
// runs of all of them in turns, in a random order, when `alternate`), prints
// the library's table and returns each time as RaccoltaTempi keeps it.
std::map<std::string, double> Esegui(int argc, char** argv, bool alternate = false);

// Registra, then Esegui.
std::map<std::string, double> MisuraTempi(int argc, char** argv, const std::vector<Misura>& misure, const Modo& modo,
                                          bool alternate = false);

// Prints "<testo> (bound <limite>) ratio <tempo / base>", and after it
// "<testo>: over its bound" when the ratio passes the bound, or
// "<testo>: not measured" when a time is missing; either counts as a
// failure of the program (EsitoLimiti).
void StampaRapporto(const std::string& testo, double tempo, double base, double limite);

// The page faults of this process so far (pages of memory touched for the
// first time, getrusage's ru_minflt).
long PaginePrimoTocco();

// The most memory this process has held so far, in KB (getrusage's
// ru_maxrss).
long PiccoMemoriaKb();

// The median page faults of each measure's runs in MisuraFresche, while
// timed: unlike the time they repeat from run to run, so a bound on them
// catches memory touched for nothing (a block reallocated, a result
// copied) on a busy machine too.
const std::map<std::string, double>& FaultFreschi();

// The CPU time of this process so far, in milliseconds: its own (user)
// and the system's for it (reads and syncs of the files, pages given).
struct TempoCpu {
    double utente = 0;
    double sistema = 0;
};
TempoCpu CpuFinora();

// Prints the median CPU time of the fresh runs of `misura` and of its
// `limite`, for the reader: the ratio of their own (user) time, which is
// what the two compare to where the system's work (reading the files,
// syncing them) costs little, and the system's time of each. The system
// splits a process's time between the two by its clock's ticks, so the
// split of a run of some tens of milliseconds is rough. No bound.
void StampaRapportoCpu(const std::string& testo, const std::string& misura, const std::string& limite);

// Prints "<testo>, page faults while timed: <n> (<n per unit> per unit),
// its limit <m> ..." for the fresh runs of `misura` and of its `limite` on
// `unita` units, and after it "<testo>: page faults over their bound" when
// the measure's faults per unit pass `per_unita` (a failure, as a ratio
// over its bound).
void StampaFault(const std::string& testo, const std::string& misura, const std::string& limite, int unita,
                 double per_unita);

// Prints "<testo> (at least <minimo>) speed-up <guadagno>", and after it
// "<testo>: under its bound" when the gain is smaller (a failure).
void StampaGuadagno(const std::string& testo, double guadagno, double minimo);

// What the benchmark program returns: 1 when a ratio passed its bound or
// could not be measured, else 0.
int EsitoLimiti();

// ---- each run a fresh process ----

// A command as a user runs it once, in a program that has just opened the
// period: each run a process of its own, on a fresh copy of the data folder.
//   inizio   in that process, untimed: the globals set on the copy
//            `cartella` (its path as CartellaDati names it), what the
//            command needs before it opens its first archive;
//   corpo    timed, from its first opening of the archives to its last
//            write; false: the run failed.
struct Fresca {
    std::string nome;
    std::function<void(const QString& cartella)> inizio;
    std::function<bool()> corpo;
};

// The data folder of a measure in a fresh process: `cartella` is where the
// runs take place (the limit's copies of LimiteSqlite keep its path), and a
// copy of it kept as it is now is put back there before each run.
class CartellaFresca {
public:
    // Keeps `cartella` as it is now (with the state of `limite`, when
    // given, saved in it); false when it could not be copied.
    bool Conserva(const QString& cartella, const LimiteSqlite* limite);
    // The folder emptied and the kept copy put back.
    bool Rimetti() const;
    const QString& Cartella() const { return cartella_; }

private:
    QString cartella_;
    std::unique_ptr<QTemporaryDir> copia_;
};

// The fonts as a program showing its main window has them: the font
// database read, the sheets' default font measured once.
void CaratteriCaricati();

// In the process of a run (the program started with "--fresco <name>
// <folder>"): runs the measure `nome` of `misure` on the folder (its start,
// then the memory it freed given back to the system, then its timed body),
// prints its time and returns the program's exit code; -1 when the program
// is not the process of a run.
int EseguiFresca(int argc, char** argv, const std::vector<Fresca>& misure);

// In the benchmark: `ripetizioni` runs of each measure named, each one this
// program started afresh on its folder put back, the runs of all of them
// taking turns in the order given; returns the median time of each.
std::map<std::string, double> MisuraFresche(const char* programma,
                                            const std::vector<std::pair<std::string, const CartellaFresca*>>& misure,
                                            int ripetizioni);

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

// Writes into archive `breve` of the current condominium and period, open
// for the length of `scrivi`, in one group; false when it could not be
// opened or the group failed.
bool Riempi(const char* breve, const std::function<void(int32_t)>& scrivi);

// An office-sized year of a supercondominium in the current condominium and
// period (the globals of ImpostaGestione2015): `unita` units in buildings
// of `per_edificio` (every other one with a tenant, one in ten changed owner
// on 1 June), their owners and tenants in pp, 20 allocation tables, 40
// expense items (two of them of the whole supercondominium),
// `registrazioni` registrations per unit in mc (expenses and credits of a
// building, receipts, individual expenses and credits; 240 expenses of the
// whole supercondominium, however many the units) and `scadenze` ledger
// rows per unit in sd (instalments and previous-period balances).
struct AnnoUfficio {
    int unita = 1000;
    int per_edificio = 100;
    int registrazioni = 20;
    int scadenze = 28;

    // Creates every period archive and fills them; rec_condo describes the
    // buildings. False when an archive could not be made.
    bool Prepara() const;
    // The condominium record of the buildings, as Prepara sets rec_condo.
    zp::DatiCondominio Condominio() const;
    // The key of unit `i` (from 0) and the codes of its owner and tenant.
    QString Unita(int i) const;
    static QString Proprietario(int i);
    static QString Inquilino(int i);
};

// The cells a run of the program left in a sheet, content and look, and
// the same sheet made again from them: the least work of a computation
// whose output is that sheet.
std::vector<std::pair<uint64_t, zp::FoglioCella>> CelleFoglio(const zp::FoglioModello& foglio);
void RifaiFoglio(const std::vector<std::pair<uint64_t, zp::FoglioCella>>& celle);
// Those cells kept in a file and read back (content and look); false when
// the file could not be written or read.
bool SalvaCelle(const QString& file, const std::vector<std::pair<uint64_t, zp::FoglioCella>>& celle);
bool CaricaCelle(const QString& file, std::vector<std::pair<uint64_t, zp::FoglioCella>>& celle);

// A whole file written as a safe save does it, with plain calls: a
// temporary file beside it written, synced and renamed over it, the folder
// synced. The least a file written durably costs.
void ScriviFileDurevole(const QString& percorso, const QByteArray& dati);

// Every registration of mc read once along its date index.
void ScansioneMc(benchmark::State& stato);

// Suppliers 1..quanti written into the open archive `ff`, with the code of
// the counter "conto" and a name in an order other than the codes'.
void ScriviFornitori(int32_t ff, int quanti);

} // namespace prova
