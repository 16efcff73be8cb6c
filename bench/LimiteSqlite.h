// The physical limit an operation is measured against, the least work a
// correct program does for the same result and durability: of each row it
// reads, only its key and its record (read whole in key or index order
// where the operation reads a whole archive, by key where it reads single
// rows), with plain SQLite from the archives' files; and the rows it
// writes, written with plain SQLite in the transactions the operation
// needs (the counters it moves in one synced transaction of their own,
// every other write in one transaction over the archives written, the first
// of them the connection's own database and the others attached to it, so
// that SQLite commits them atomically through its super-journal), each
// rewritten row setting only what changed (its record alone where its index
// keys stayed the same), with the store's durability: rollback journal
// (TRUNCATE), synchronous FULL, on the disk of the data folder.
//
// The rows written are the program's own. The archives an operation touches
// are kept (Conserva) before it runs; one run of the program is then
// compared with them (RaccogliUscita), which gives every row it inserted,
// rewrote or deleted, byte for byte with its index keys. The limit works on
// copies of the kept archives in the folder "limite" of the data folder, so
// that the program's archives and the limit's copies start every run from
// the same state (Ripristina, outside the time).
//
//     prova::LimiteSqlite limite(cartella);
//     limite.Conserva(NomeArchivio("edi")); ...
//     Operazione(); limite.RaccogliUscita(); limite.Ripristina();
//     // timed:
//     limite.Inizia({NomeArchivio("edi")});
//     limite.Leggi(NomeArchivio("mc"));
//     limite.Transazione({{NomeArchivio("edi")}});
//     limite.Finisci();
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace prova {

// A row as the store keeps it in SQLite: the values of its table's columns.
struct RigaSqlite {
    struct Valore {
        int tipo = 5; // SQLITE_INTEGER .. SQLITE_NULL
        std::string byte;
        int64_t intero = 0;
        double reale = 0;
        bool operator==(const Valore&) const = default;
    };
    std::string chiave; // the primary key
    std::vector<Valore> colonne;
};

// What one run of the program changed in an archive, in key order.
struct UscitaArchivio {
    std::vector<RigaSqlite> nuove;    // inserted
    std::vector<RigaSqlite> cambiate; // rewritten, as the run left them
    // For each rewritten row, the columns the run changed (bit c: column c):
    // its record's alone where its index keys stayed the same.
    std::vector<uint64_t> colonne_cambiate;
    std::vector<std::string> tolte;   // deleted
};

class LimiteSqlite {
public:
    explicit LimiteSqlite(const QString& cartella_dati);
    ~LimiteSqlite();
    LimiteSqlite(const LimiteSqlite&) = delete;
    LimiteSqlite& operator=(const LimiteSqlite&) = delete;

    // Keeps the archive `archivio` (its name as NomeArchivio gives it) as it
    // is now, for the program and for the limit; false when it could not be
    // copied (said on stderr).
    bool Conserva(const QString& archivio);
    // Every archive kept put back as it was kept, the program's and the
    // limit's copy, on the disk. Outside the time, before each run.
    void Ripristina();
    // What the program's run just made of every archive kept.
    void RaccogliUscita();
    const UscitaArchivio& Uscita(const QString& archivio) const;

    // ---- the limit's own work (timed), on the copies ----

    // Opens the connection of a run on the archives it writes, the first as
    // its own database and the others attached (ten at most, the library's
    // limit); the others are read through a connection of their own, as the
    // store opens each archive.
    void Inizia(const std::vector<QString>& scritti);
    // Closes every connection of the run.
    void Finisci();
    // Every row of an archive in the order of its index `indice` (0: the
    // primary key), its key and record read; the rows read.
    int Leggi(const QString& archivio, int indice = 0);
    // One row by its key, its key and record read; true when found.
    bool LeggiChiave(const QString& archivio, const std::string& chiave);
    // The numbers of the counters `contatori` of the counters' archive `pr`
    // (attached), taken in one synced transaction of their own: each row
    // read and written back with the value the program's run left (or
    // inserted, a counter the run made).
    void Contatori(const QString& pr, const std::vector<std::string>& contatori);
    // One counter so.
    void Contatore(const QString& pr, const std::string& contatore);

    // Rows of an archive's output written in a transaction: the inserted
    // ones from `da` (`quante` of them; -1: all), the rewritten and deleted
    // ones when `cambiate`.
    struct Parte {
        QString archivio;
        std::size_t da = 0;
        long quante = -1;
        bool cambiate = true;
    };
    // One synced transaction over the attached archives of the parts.
    void Transazione(const std::vector<Parte>& parti);

    // Every archive kept and what the run made of it, saved in the folder
    // "limite" of the data folder (Salva) and taken back from there by a
    // limit of the same folder in another process (Carica); false when the
    // file could not be written or read.
    bool Salva() const;
    bool Carica();

    // The archives the program's run changed (RaccogliUscita), in the order
    // they were kept.
    std::vector<QString> Scritti() const;

    // The whole limit of an operation that writes in one group: opens the
    // run's connection, makes the reads of `letture`, takes every counter of
    // `pr` (when given) that the run moved in one synced transaction of
    // their own, writes every other row the run wrote in one synced
    // transaction, and closes the connection.
    void Gruppo(const std::function<void(LimiteSqlite&)>& letture, const QString& pr = QString());
    // The same, the reads being every archive of `letti` whole in key order.
    void Gruppo(const std::vector<QString>& letti, const QString& pr = QString());

    // What the limit of Gruppo(letti) is held to: the same rows read and
    // written as plainly as SQLite allows, none of the care above. One
    // connection on every archive of `letti` and every archive written (the
    // first its own database, the others attached), each with SQLite's
    // default page cache; each archive of `letti` read whole in key order
    // (key and record) by one prepared statement, stepped through; every
    // row the run wrote written in one transaction (journal TRUNCATE,
    // synchronous FULL); the connection closed.
    void Riferimento(const std::vector<QString>& letti);

private:
    struct Archivio;
    Archivio& Trova(const QString& archivio);
    const Archivio& Trova(const QString& archivio) const;
    sqlite3* Lettura(Archivio& a, std::string& schema);
    void Esegui(const char* sql);

    std::string cartella_;
    std::vector<std::unique_ptr<Archivio>> archivi_;
    sqlite3* sessione_ = nullptr;
    std::map<std::string, sqlite3_stmt*> istruzioni_;
};

} // namespace prova
