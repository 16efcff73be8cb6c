// Archive maintenance without windows: which files a backup takes, the zip
// file written and read back, the backup-date file, the lists of archives
// that the index rebuild, the deletion and the duplication walk, and the
// closing and reopening of the registry and the counters around work on the
// files.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace zp {

// Percentage of the work done (0 to 100).
using Avanzamento = std::function<void(int percento)>;

// The files a backup takes from `cartella` (a data folder ending in "/"),
// as full paths sorted by name. For a condominium C and period P: every
// archive file and the backup-date file whose name begins with C P, and the
// archive files of the condominium's own archives (C and a three-letter
// short name). With `tutti`: every archive file of the folder. Archive files
// end in ".ISM", ".ISD" or ".ISF", letters matched without regard to case;
// the store's journals and any other file are never taken. A file of those
// that is a symbolic link (dangling or not) is never followed: it is left
// out and named in `collegamenti`. One that is no plain file (a named pipe,
// a socket, a device: never opened, since reading one would wait for ever)
// is left out and its full path put in `non_file`.
QStringList SelezioneBackup(const QString& cartella, const QString& condominio, const QString& gestione,
                            bool tutti, QStringList* collegamenti = nullptr, QStringList* non_file = nullptr);

// The zip file's path: the folder, a "/" when it does not end with one, the
// name and ".zip".
QString PercorsoZip(const QString& cartella, const QString& nome);

// The characters a backup name may not hold, and whether it holds one.
bool NomeBackupValido(const QString& nome);

// Writes `files` into the zip file `percorso`, each entry named by the
// file's name alone. The zip is written under a temporary name beside it
// and replaces an earlier file of that name only once whole and on the
// disk: a failure leaves the earlier file (or none) as it was. Every archive
// is read while the store holds no write of it pending, and checked
// meanwhile, with few files open whatever the number of archives: the
// periods of the archives are held alone from before the first is read
// until the last is, so that every archive is as of that one moment, each
// held for reading only while it is checked and copied; where the periods
// cannot be held alone (another command holds one, or this user may not
// write the folder's file of the holds), each period's archives are read
// as of one moment, a period at a time. The archives found damaged (a database that does not read whole as an
// archive of the store: emptied, overwritten, cut short, a page or a record
// changed on the disk; a marker file that is not the store's; an archive
// without its database or marker) are named in `danneggiati` (by the name
// of their database file) and copied as they are with the rest. A file of
// `files` that is a symbolic link is never followed: the backup fails (-1)
// naming it. The temporary files that interrupted backups of any name left
// in the folder (a zip's name, six characters and ".tmp", and the same
// followed by six more, or twice six: those of a backup still running, here
// or elsewhere, are held and kept) are removed first, and a failure leaves
// none of its own.
// The files of `files` found gone once the periods are held alone (deleted
// with their period or condominium on another workstation after they were
// listed, before the backup began) are left out and told in `cancellati`,
// one line for each period ("gestione 01 del condominio 002") and
// condominium ("archivi del condominio 002"); the backup fails, saying so,
// when no archive is left.
// Returns 0, or a non-zero code (libzip's, or -1 for a file that could not
// be read or renamed) with a description in `errore`.
int ScriviZip(const QString& percorso, const QStringList& files, const Avanzamento& avanzamento = {},
              QString* errore = nullptr, QStringList* danneggiati = nullptr, QStringList* cancellati = nullptr);

// Whether an entry of a backup zip may be restored: a plain file name (no
// folder, drive, absolute path or "..") of an archive file (".ISM", ".ISD",
// ".ISF") or of a backup-date file ("...BK.DAT"), letters without case.
bool VoceRipristinabile(const QString& nome);

// The entries of the zip file `percorso`, checked. Returns 0 with the
// entry names in `voci`; a non-zero code (libzip's for a file that is not a
// zip, -2 for an entry that may not be restored, -3 for two entries of one
// name, -4 for a zip without entries, -5 for an entry stored as a symbolic
// link) with a description in `errore`.
int LeggiPianoRipristino(const QString& percorso, QStringList& voci, QString* errore = nullptr);

// A condominium that a restore registered again: its periods came back with
// the restore and its registry record was free (its last period deleted
// since the backup, or a code never used in this folder).
struct CondominioRiportato {
    QString codice;
    QString descrizione;    // the one it was given ("Condominio 003")
    bool cancellato = false; // the code had held a condominium, deleted
};

// Restores the zip file `percorso` into `cartella`, all of it or nothing.
// Every entry is checked (LeggiPianoRipristino); each one to be restored
// must expand to no more than the restore's limit (eight times the folder's
// largest archive file, at least 256 MB) and all together must fit the free
// space of the folder's disk (-6 otherwise), and a period is restored
// whole or not at all: a zip holding some archives of a period and not
// every other one a backup of it holds (the period's sixteen, its
// condominium's own but the withholding tax's) is refused (-10, each period
// named with the archives missing), all before anything is written. The
// entries are then extracted whole, their checksums verified,
// into the folder of the restore's operation inside `cartella`
// (VmxOperazione.h). An archive of the program by its name (a catalogue's
// short name after no code, a condominium's or a condominium's and period's)
// that is not sound (the store's check of its database fails: random bytes,
// cut short, a page changed; its marker file not the store's) stops the
// restore (-7, the files named): the archives of a condominium are restored
// together or not at all. So does a database that holds the description
// (key length, flags, record layout) of another archive of the catalogue
// than the one its name says (-9, the files named and what they hold): the
// bytes of another archive under its name would read no row. Another file of the zip that is not an archive of
// the program is left out, named in `esclusi`, and the data folder's file of
// that name stays as it is. With nothing left to restore: -8. Only then are
// the registry's files "condo.IS?" set aside as "tmpcondo.IS?" (a copy that
// cannot be written, or a symbolic link in the copy's place, stops the
// restore before anything is replaced; nothing is ever written through a
// link), and every file takes its place in the data folder (names matched
// without case, the store journal of a file replaced removed), all of them
// or none, also across a crash: a restore a crash interrupted is completed
// at the next start of the program or run of the restore. The registry's
// files are taken from the zip only with `con_registro`; the set-aside copy
// "tmpcondo.IS?" held by a zip is never restored. When the registry is not
// taken from the zip, a condominium whose periods it restores and whose
// registry record is free is registered again, its record written by the
// same operation after its archives (named in `riportati`), and a code that
// another condominium holds now stops the restore before anything is
// written (-11, the code named): see RegistroRipristino.h. Returns 0, or a
// non-zero code with a description in `errore`; on failure the data folder
// holds what it held before (but the set-aside registry copy when the
// failure came after it).
int Ripristina(const QString& percorso, const QString& cartella, bool con_registro,
               const Avanzamento& avanzamento = {}, QString* errore = nullptr, QStringList* esclusi = nullptr,
               std::vector<CondominioRiportato>* riportati = nullptr);

// A size told to the user: in KB below 1 MB, else in MB to one decimal
// (Italian figures: "1,5 MB"); rounded up with `eccesso` (what is needed),
// down without (what there is), so that what is needed never reads as what
// there is when it is more.
QString Dimensione(qint64 byte, bool eccesso);

// The name of the file `nome` in the folder `cartella` found without regard
// to letter case (a folder of that name is no file): as spelt when there,
// else the first in byte order; empty when there is none. Names holding
// none of the characters '#', '?' and '*'.
QString TrovaSenzaMaiuscole(const QString& cartella, const QString& nome);

// The backup-date file of a condominium and period: folder, codes, "BK.DAT".
QString FileDataBackup(const QString& cartella, const QString& condominio, const QString& gestione);
// Writes `data` ("dd/mm/yyyy") and CR LF as the file's only line, replacing
// it whole. False, with the reason in `errore` and the earlier file left as
// it was, when it could not be written.
bool ScriviDataBackup(const QString& percorso, const QString& data, QString* errore = nullptr);

// The archives of the index rebuild, in their order, with their scope.
enum class AmbitoArchivio { Gestione, Condominio, Globale };
struct ArchivioManutenzione {
    const char* breve;
    AmbitoArchivio ambito;
};
const std::vector<ArchivioManutenzione>& ArchiviRicostruzione();
// The rebuild's data file of an archive: its name and ".isd".
QString FileRicostruzione(const ArchivioManutenzione& a, const QString& cartella, const QString& condominio,
                          const QString& gestione);

// The archives a deletion removes: the period's, in order, then, with its
// last period, the condominium's own (the withholding archive included).
const std::vector<const char*>& ArchiviGestioneDaCancellare();
const std::vector<const char*>& ArchiviCondominioDaCancellare();

// The archives a duplication copies: the condominium's, then the period's.
const std::vector<const char*>& ArchiviCondominioDaDuplicare();
const std::vector<const char*>& ArchiviGestioneDaDuplicare();

// The archives that a backup of the period `gestione` of `condominio`
// always holds (one of the whole folder as well), by their names (codes
// and short name, without folder): every archive of the period (its
// sixteen) and its condominium's own archives but the withholding tax's
// (`mra`, `Kra`), which a condominium may lack (one made before `Kra`
// existed, or duplicated, has no `Kra` until it is opened), in the
// catalogue's order. A restore takes a period whole: all of these or none.
QStringList ArchiviGestioneIntera(const QString& condominio, const QString& gestione);

// Closes the registry "condo" and the counters "pr" of the period in use
// while the files are worked on, and opens both again when it goes out of
// scope, whatever happened meanwhile, reading the current condominium's
// record back into rec_condo. Failures are reported through Errore_archivi.
// With no condominium and period in use (before the first choice of the
// start) only the registry is closed and opened again.
class ArchiviChiusi {
public:
    explicit ArchiviChiusi(bool chiudi_condo = true);
    ~ArchiviChiusi();
    ArchiviChiusi(const ArchiviChiusi&) = delete;
    ArchiviChiusi& operator=(const ArchiviChiusi&) = delete;

private:
    bool condo_;
    bool in_uso_; // a condominium and period are in use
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
// opened again); the operation then moves them into the data folder and
// writes the registry record under the free code last, all or nothing
// across a crash; a failed copy leaves nothing. Returns 0 with the new code
// in `codice`; 1 when no code is free; 2 when a copy failed (the archive in
// `errore`); 3 when the registry record could not be written or the copies
// could not be put in place (reported through Errore_archivi); 4 when
// another workstation's operation on either condominium is running, or the
// condominium copied has been deleted, or the new code or the description
// taken meanwhile (the user told which).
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
