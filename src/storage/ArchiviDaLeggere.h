// The archives a command reads to copy, generate or carry them (a
// duplication, a generation of instalments, a copy of suppliers or of
// items and tables, the opening of the next period, a consolidation): an
// archive another user damaged, emptied, replaced or moved away would give
// a copy whose books are wrong, or a command that reports a bare status
// half-way and leaves half of its work behind. The first archive found
// unfit stops the command before it writes, named in one message with its
// condominium and period, why, and what puts it right.
//
// One judgement of an archive, whichever way it is met: looked at before
// anything is read (PrimoArchivioNonLeggibile), or found when an open or a
// read of it fails (ApriPerLeggere, LeggiArchivioIntero, ...), the file at
// its name is judged, never a handle the program keeps open on a file
// since replaced; and one wording of it (Testo_archivio_non_leggibile).
#pragma once

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zp {

// What keeps an archive from being read as one of the program's.
struct ArchivioNonLeggibile {
    enum class Guasto : uint8_t {
        Nessuno,
        // What stands at its names.
        Manca,           // a file of it is not in the data folder
        NonFile,         // at a name of it stands a folder, a link, a named pipe... (`modo`)
        LetturaNegata,   // a file of it is another user's that this user may not read
        Danneggiato,     // its database is no archive of the store of its kind, or does not read whole
        NonDelProgramma, // its database is only at a name the program does not give (another
                         // letter case): a file the program did not make
        ScritturaNegata, // its database, to be written, is another user's that this user may not write
        InUso,           // another workstation kept it busy for longer than the store waits
        // Found by a read, its files sound at their names.
        RecordMancante,  // it lacks `mancante`, a record the program keeps in it (emptied or replaced)
        DatiDanneggiati, // a record of it does not read (its bytes changed on the disk)
        Sistema,         // the system's state, not the file's: too many files open, no memory...
        // The store's own words for the failure (`fallimento`): a file of the
        // data folder that is not the archive's (the file of the periods'
        // holds, a journal, a folder of the operations), the period held by
        // another workstation's command, the archive deleted there.
        Store,
    };
    Guasto guasto = Guasto::Nessuno;
    QString archivio; // the archive as the program names it: full path without extension
    QString file;     // the file named: the one found, or the program's name of the one missing
    uint32_t modo = 0; // NonFile: what stands there, as the system gives it (st_mode)
    QString mancante;  // RecordMancante: what it lacks, as a message names it ("l'unità \"01002\"")
    // The store's status of the open or read that failed (0 for a look), and
    // what it knew of the failure then.
    int16_t stato = 0;
    bool in_apertura = false; // the failure was the archive's open (else a read)
    vmx::VmxFailure fallimento;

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

// The archives of the current condominium and period, read by a command
// that must read them whole before it writes. What fails is noted in
// `non_letto` (the first failure kept by the caller), without any message:
// it is told once, by Rifiuto_archivio_non_leggibile.

// Opens the archive `breve` of the current condominium and period into
// `handle`: false, `handle` 0 and `non_letto` filled, when it does not.
bool ApriPerLeggere(const QString& breve, int32_t& handle, ArchivioNonLeggibile& non_letto);

// Notes in `non_letto` that a read of the open archive `breve` failed (its
// status in stato_archivi), with what is wrong at its name.
void NotaLetturaFallita(const QString& breve, ArchivioNonLeggibile& non_letto);

// Notes in `non_letto` that the archive `breve` lacks `mancante`, a record
// the program keeps in it.
void NotaRecordMancante(const QString& breve, const QString& mancante, ArchivioNonLeggibile& non_letto);

// Reads every record of the archive `breve` of the current context in key
// order, giving each to `ogni(chiave, record)`: true once the last was
// read; false at the first failure, noted in `non_letto`. The archive is
// opened and closed here.
template <class R, class F> bool LeggiArchivioIntero(const QString& breve, F&& ogni, ArchivioNonLeggibile& non_letto)
{
    int32_t h = 0;
    if (!ApriPerLeggere(breve, h, non_letto)) return false;
    R rec;
    QString chiave;
    int16_t stato = Inizio(h, 0);
    if (stato == 0)
        while ((stato = LeggiSuccessivo(h, 0, rec, &chiave)) == 0)
            ogni(chiave, rec);
    const bool letto = stato == vmx::kNotFound;
    if (!letto) NotaLetturaFallita(breve, non_letto);
    ChiudiArchivio(h);
    stato_archivi = letto ? int16_t(0) : non_letto.stato;
    return letto;
}

// Reads the record `chiave` of the archive `breve` of the current context
// (opened and closed here): 0 read, 1 not there (nothing noted), any
// other status a failure noted in `non_letto`.
template <class R>
int16_t LeggiRecordDa(const QString& breve, const QString& chiave, R& rec, ArchivioNonLeggibile& non_letto)
{
    int32_t h = 0;
    if (!ApriPerLeggere(breve, h, non_letto)) return non_letto.stato;
    const int16_t stato = Leggi(h, 0, 1, chiave, rec);
    if (stato != 0 && stato != vmx::kNotFound) NotaLetturaFallita(breve, non_letto);
    ChiudiArchivio(h);
    stato_archivi = stato;
    return stato;
}

// Whether the counter `contatore` of the period's counters can be taken:
// their archive (`pr`, open under arch_pr while the period is in use) is
// judged at its name, as it is to be written (another file put in its
// place while it was open is found, whatever the handle kept open still
// reads), then the counter is read. False, with the fault noted in
// `non_letto`, when it cannot (a counter not there yet is no fault).
bool ContatoreLeggibile(const QString& contatore, ArchivioNonLeggibile& non_letto);

// The message that refuses a command for `a`: `esito` (a sentence saying
// what was not done: "La duplicazione non è stata effettuata: nessun dato è
// stato modificato."), then the archive's condominium (its description from
// the open registry) and period with what is wrong with which file, then
// what to do before repeating the command.
QString Testo_archivio_non_leggibile(const ArchivioNonLeggibile& a, const QString& esito);

// Tells it in one message (a beep, style 48, title "Errore", counted by
// Rifiuti_spiegati). Where the store has words of its own for a failure of
// the current period's archives (the period or condominium deleted on
// another workstation, or held by another workstation's command, a path
// too long), or the period in use no longer stands, those are told
// instead, as the archive reporter and every command tell them.
// stato_archivi keeps its value.
void Rifiuto_archivio_non_leggibile(const ArchivioNonLeggibile& a, const QString& esito);

} // namespace zp
