// The archives a command reads to copy, generate or carry them (a
// duplication, a copy of suppliers or of items and tables, the opening of
// the next period, a consolidation), looked at before it reads or writes
// anything: an archive another user damaged, emptied, replaced or moved
// away would otherwise give a copy whose books are wrong, or a command
// that reports a bare status half-way and leaves half of its work behind.
// The first archive found unfit stops the command, named in its one
// message with its condominium and period, why, and what puts it right.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zp {

// What keeps an archive from being read as one of the program's.
struct ArchivioNonLeggibile {
    enum class Guasto : uint8_t {
        Nessuno,
        Manca,           // a file of it is not in the data folder
        NonFile,         // at a name of it stands a folder, a link, a named pipe...
        LetturaNegata,   // a file of it is another user's that this user may not read
        Danneggiato,     // its database is no archive of the store of its kind, or does not read whole
        NonDelProgramma, // its database is only at a name the program does not give (another
                         // letter case): a file the program did not make
        ScritturaNegata, // its database, to be written, is another user's that this user may not write
        InUso,           // another workstation kept it busy for longer than the store waits
    };
    Guasto guasto = Guasto::Nessuno;
    QString archivio; // the archive as the program names it: full path without extension
    QString file;     // the file named: the one found, or the program's name of the one missing
    explicit operator bool() const { return guasto != Guasto::Nessuno; }
};

// How much of each archive is looked at.
enum class LetturaArchivi : uint8_t {
    // Its files are there as plain files this user may read, and its
    // database opens as an archive of the store with the key and layout of
    // its kind: what a command that reads its records needs (a record that
    // then does not read fails the command's own read).
    Apertura,
    // The same, and every page and record of the database reads as the
    // store wrote it: what a copy of its files needs, which reads no
    // record.
    Intera,
};

// The first of the archives `archivi` (full names without extension, as
// NomeArchivio gives them) that cannot be read, in their order; none when
// all can. With `propri` the archives are to be written: one whose
// database is not at the name the program gives it (only at the same name
// in other letters) counts as not the program's, never written, and one
// whose database this user may not write is found too. Nothing is written or
// created; a named pipe is never opened, a link never followed.
ArchivioNonLeggibile PrimoArchivioNonLeggibile(const QStringList& archivi, LetturaArchivi lettura,
                                               bool propri = false);

// The message that refuses a command for it: `esito` (what was not done,
// "La duplicazione non è stata effettuata"), that nothing was changed, the
// archive's condominium (its description from the open registry) and
// period, what is wrong with which file, and what to do before repeating
// the command.
QString Testo_archivio_non_leggibile(const ArchivioNonLeggibile& a, const QString& esito);

} // namespace zp
