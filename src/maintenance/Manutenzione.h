// Archive maintenance without windows: what the backup, the restore and
// the other work on the archive files share, the copies and the deletion of
// archives, the duplication of a condominium, the index rebuild, and the
// closing and reopening of the registry and the counters around work on the
// files. The backup (Backup.h), the restore (Ripristino.h) and the lists of
// archives (ArchiviManutenzione.h) come with it.
#pragma once

#include "maintenance/ArchiviManutenzione.h"
#include "maintenance/Backup.h"
#include "maintenance/Ripristino.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace zp {

// The name of the file `nome` in the folder `cartella` found without regard
// to letter case (a folder of that name is no file): as spelt when there,
// else the first in byte order; empty when there is none. Names holding
// none of the characters '#', '?' and '*'.
QString TrovaSenzaMaiuscole(const QString& cartella, const QString& nome);

// Closes the registry "condo" and the counters "pr" of the period in use
// while the files are worked on, and opens both again when it goes out of
// scope, whatever happened meanwhile, reading the current condominium's
// record back into rec_condo. Failures are reported through Errore_archivi.
// With no condominium and period in use (before the first choice of the
// start) only the registry is closed and opened again; counters not open
// (a period in use that another workstation deleted) are not closed.
class ArchiviChiusi {
public:
    explicit ArchiviChiusi(bool chiudi_condo = true);
    ~ArchiviChiusi();
    ArchiviChiusi(const ArchiviChiusi&) = delete;
    ArchiviChiusi& operator=(const ArchiviChiusi&) = delete;

    // Opens them again now (the destructor then does nothing), before the
    // command's own message. A period in use whose archives are no longer
    // in the folder (another workstation deleted it: InUsoEliminatoOra) is
    // not opened again and nothing is reported of it: returns true, for the
    // command to tell it in its one message.
    bool RiapriTranneGestioneSparita();

    // Whether a closing or an opening again was reported (Errore_archivi
    // showed its box): the command's own message then says no more than
    // what it did.
    bool Segnalato() const { return segnalato_; }

private:
    bool Riapri(bool salta_sparita);
    // Errore_archivi, noting a failure reported.
    void Riporta(int16_t operazione, int16_t archivio, int16_t posizione);

    bool condo_;
    bool in_uso_; // a condominium and period are in use
    bool riaperti_ = false;
    bool segnalato_ = false;
};

} // namespace zp

namespace zp {

// Copies the three files of the archive `da` (a full archive name, without
// extension) to the archive `a`, each replacing what is there; the database
// file is read with no write of it pending. False when a file could not be
// copied.
bool CopiaArchivio(const QString& da, const QString& a);
// One file copied over `a` (replaced whole once written, else left as it
// was); a database file of the store is read with no write of it pending.
// False with the file and the reason in `errore` when it fails.
bool CopiaFileCoerente(const QString& da, const QString& a, QString* errore = nullptr);

// Deletes the archives of the period `gestione` of `condominio`, and when
// it is the condominium's last one also the condominium's own, its registry
// record then made a free slot that has been used (every field cleared,
// `codice_usato` 1, `attivo` 0), all as one operation (VmxOperazione.h):
// across a crash every archive is gone (and the slot freed) or none.
// Whether the period is the last one is decided once the deletion holds the
// condominium (no other workstation's opening, deletion, duplication or
// restore of it can run then), from the periods the folder holds and the
// registry as they are then. When another workstation's operation on the
// condominium is running, nothing is deleted and the user is told which
// (`avvisato` set). A registration that another workstation is writing into
// the archives is waited for (about 10 s, then nothing is deleted); one
// that begins after fails with nothing written. Returns the names of the
// archives whose files are still there when it could not be done (an
// archive with no files counts as deleted); `motivo` then says why, when
// it is known (a full disk, a file of the folder that cannot serve).
QStringList CancellaArchivi(const QString& condominio, const QString& gestione, bool* avvisato = nullptr,
                            QString* motivo = nullptr);

// Why an operation on the archives (Operazione) failed with the store's
// status `stato` before it changed anything, as the user is told: a full
// disk ("DISCO PIENO", during `comando`: "il ripristino"), a file of the
// folder that cannot serve (named), a period held by another workstation's
// command (named, with its workstation) or kept by another workstation
// working on it (Testo_gestione_occupata), too many files open. Empty when
// nothing more than the status is known.
QString MotivoOperazioneFallita(int16_t stato, const QString& comando);

// The duplication of the condominium in use and of its period in use as a
// new condominium with the description `descrizione` (trimmed), its only
// period being "01". The files are copied first into an operation's own
// folder (the counters archive of the period in use closed meanwhile and
// opened again), the period copied and the condominium's own archives held
// alone from before the first is read until the last is copied: the copy
// is the period as it stood at one moment, whatever other workstations
// register meanwhile. The operation then moves them into the data folder
// and writes the registry record under the free code last, all or nothing
// across a crash; a failed copy leaves nothing. Returns 0 with the new code
// in `codice`; 1 when no code is free; 2 when a copy failed (the archive in
// `errore`), or when an archive to copy could not be read whole (missing,
// damaged, another user's...: its short name in `errore`, the user told
// which file of which condominium and period, and what to do); 3 when the registry record could not be written or the copies
// could not be put in place (reported through Errore_archivi); 4 when
// another workstation's operation on either condominium is running, or the
// period copied (or the condominium) has been deleted, or another command
// kept the period for longer than the program waits, or the description
// was taken meanwhile (the user told which, once nothing is held).
int DuplicaCondominio(const QString& descrizione, QString* codice = nullptr, QString* errore = nullptr);

} // namespace zp

namespace zp {

// Rebuilds the indexes of the archive whose data file is `file` (the
// archive's name and ".isd"): checks the store's database and rebuilds
// every index from the records. Returns 0 when rebuilt, with `testo`
// "-EOF-," when the check then finds the whole archive sound, or the first
// fault found; 13 when the archive has no files; 14 when it is no archive
// of the store or cannot be rebuilt; 85 when it stayed busy.
int16_t RicostruisciIndiciArchivio(const QString& file, QString& testo);

// One rebuild as the walk calls it: status, and the text passed and returned.
using FunzioneRicostruzione = std::function<int16_t(const QString& file, QString& testo)>;

struct EsitoRicostruzione {
    QStringList righe;      // the result lines, in order
    int errori = 0;         // errors counted
    bool edificio = false;  // the building archive ended without its end marker
};

// The walk over the rebuild's archives of the condominium and period given:
// statuses 1 and 4 are retried once; 0 gives "OK archivio F"; 11 counts
// neither way and gives the line of its own archive, "OK archivio F"; any
// other status gives "ERRORE", the signed status, "  su archivio F" (added
// at once, and counted); a returned text other than "-EOF-," gives
// "ERRORE su archivio F" and the text (counted). The line in hand is added
// for every archive.
EsitoRicostruzione Ricostruisci(const QString& cartella, const QString& condominio, const QString& gestione,
                                const FunzioneRicostruzione& ricostruisci = RicostruisciIndiciArchivio);

// The line of a status other than 0 and 11 for the file F.
QString RigaErroreStato(int16_t stato, const QString& file);

} // namespace zp

