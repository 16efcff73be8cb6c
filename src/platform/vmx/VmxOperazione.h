// Operations on many files of a data folder that are all or nothing across
// a crash: the opening of a period, the creation or duplication of a
// condominium, the deletion of archives, the restore of a backup.
//
// An operation "nome" works in a folder of its own inside the data folder,
// ".zpop-<nome>", locked (an open-file-description lock on its file
// "blocco", which the system drops when the process ends) for as long as it
// runs:
//   1. the new archives are built there under their final names, through
//      the store like any archive (Appoggio()); the files written there are
//      not synced one by one (zp::SincronizzazioniRinviate) but all
//      together in step 2, before the list;
//   2. the archives the operation deletes are held for writing (a
//      workstation writing one of them is waited for; one that begins
//      writing while they are moved finds them gone or moved, and its write
//      fails instead of going into a deleted file), until step 3 is done;
//      the steps are listed (Metti, Togli, Scrivi) and Conferma writes the
//      list, with a checksum, as the file "operazione" of that folder, synced
//      and with the folder synced, once every file of the folder is on the
//      disk (one sync of the file system on a local disk): from this moment
//      on the operation is done;
//   3. the steps are carried out in their order: new files renamed into the
//      data folder (its journal left by an archive they replace removed
//      first), doomed files renamed into the operation's folder, records of
//      a staged archive written into an archive of the data folder in one
//      group; the data folder is synced after the archives of each period
//      (of a condominium's own, of the folder's), or once for an operation
//      of many steps, and before records are written;
//   4. the list is removed, then the operation's folder with what the
//      operation made in it (what another user put there is moved aside
//      with the folder: see CartellaLasciata).
// A crash before 2 leaves an operation's folder without a list: it is
// removed in the same way (the data folder never saw anything of it). A crash after 2 leaves
// the list: the steps are carried out again (each one can be repeated: a file
// already moved is not looked for again, records are written whole by key).
// Either is done by VmxRecuperaOperazioni at the program's start and by
// Inizia when the same operation runs again, each with a line in the data
// folder's log "zeplano.log". An operation's folder still locked belongs to
// an operation running in another process and is left alone.
//
// What an operation works on. Operations that change the same part of the
// data folder (a condominium: its periods, its own archives and its record
// of the registry) must never run at once, on any workstation: a deletion
// of a condominium and the opening of its next period would leave archives
// without their condominium. An operation begun with its parts (numbers
// from 1 to 65535, or 0 for the whole folder) holds them, until it is
// carried out or given up, through locks (open-file-description locks, as
// the operation's folder) on the places of those numbers in the data
// folder's file "zeplano-operazioni.lck"; what it is and the workstation
// running it are written there too, so that an operation refused (85, at
// once: a user is never kept waiting by a command of another workstation)
// can say which one is in the way. The file is made writable by every user
// of the folder; a workstation that may not write it (another user's file)
// or finds a folder in its place runs no operation (14, the cause
// LockNotWritable or NotAFile, the file named); a lock is taken on the file
// at the name (one deleted or replaced meanwhile is locked again). What it
// is, where it runs and its parts are also written in the operation's
// folder (its file "chi"), so that the lock cannot be gone round unseen
// when that file is deleted or replaced while it runs: an operation that
// finds, once its own folder is in place and marked as running (in the
// folder kCartellaInCorso, where the operations are looked for without
// reading the data folder), another one running on one of
// its parts gives up (85, InCorso() says which), and so does one that
// finds, once its own list is written, another's list naming one of its
// periods (see TenutaGestioni) before it has changed anything. Each looks
// only after its own folder (list) is there, so of two that missed each
// other's lock at least one finds the other. Holding
// its parts, it first completes
// what a crash left of any operation on them (its list names its parts),
// whatever its name: it then finds its parts as every operation before it
// left them, and checks again under the lock what it relies on. A recovery
// holds the parts of the operation it completes too (the start-up's leaves
// one whose parts another operation holds to that operation).
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zp {
enum class Voce; // platform/FileSpeciali.h
}

namespace vmx {

// How the name of an operation's folder in the data folder begins.
inline constexpr const char* kPrefissoOperazione = ".zpop-";
// The name of the data folder's log of recovered operations.
inline constexpr const char* kFileRegistroOperazioni = "zeplano.log";
// The data folder's file whose places the operations lock by their parts.
inline constexpr const char* kFileAmbitiOperazioni = "zeplano-operazioni.lck";
// The data folder's file whose places hold the periods (see below).
inline constexpr const char* kFileGestioni = "zeplano-gestioni.lck";
// The data folder's folder where each operation running marks its own
// folder: the operations look for one another there, never through a
// reading of the data folder (made when needed, removed once empty).
// Something else at its name stops every operation before it changes
// anything (14: the cause NotAFile or Link, naming it), and so does a
// folder there that this user may not write in (another user's: the
// cause FolderNotWritable, naming it).
inline constexpr const char* kCartellaInCorso = "zeplano-in-corso";
// The part that stands for the whole data folder.
inline constexpr int kTuttaLaCartella = 0;

// An operation that holds a part another one asked for.
struct OperazioneInCorso {
    std::string postazione;  // the name of the machine running it
    std::string descrizione; // what it is, as its Inizia described it
};

// The holds of the periods. A period of a condominium (its archives: the
// data folder, the condominium's three digits, the period's two, the short
// name), the own archives of a condominium (its three digits, the short
// name) and the archives of the whole folder (the short name alone) are
// each a place of the data folder's file "zeplano-gestioni.lck", held
// through open-file-description locks (dropped by the system when the
// process ends, however it ends: a holder killed blocks nobody):
//   - for writing, by the store itself: every group that takes or writes an
//     archive holds its place from then until it ends, and every write
//     outside a group for as long as it lasts; many workstations write one
//     period side by side. Such a hold waits (about 10 s at most) while a
//     command holds the place alone, then the write answers 85 with the
//     cause Held (VmxLastFailure: that command and its workstation);
//   - alone, by TenutaGestioni: by a command that reads a whole period to
//     carry it (no write may come in between) or replaces its archives
//     under the other workstations. It waits for the groups under way (at
//     most the time given), and the groups and writes of other processes
//     wait for it (or are refused, see above). A command waiting to hold a
//     place alone is not kept waiting by writers that keep coming: a new
//     writer waits behind it. The process holding a place alone writes it
//     freely itself.
// A place held alone says so (what holds it, on the disk) until its holder
// lets it go; an operation lets its periods go only once its list is
// removed. A writer that takes a place still saying so knows that its
// holder was killed, and clears it. Whatever the place says (its file may
// have been deleted, or its mark cleared), a writer looks for the list of
// an operation that names the period: when its operation was interrupted
// the write is refused (85, the cause Interrupted) until it is completed,
// instead of going into archives half replaced; while it runs the write
// waits for it as for a hold alone.
// The file is made writable by every user of the folder; a workstation
// that may not write it (another user's file of mode 0644) still takes the
// writers' holds through it, read-only, but holds nothing alone (14, the
// cause LockNotWritable). No period is written when the file cannot be
// opened at all (14: NotAFile for a folder in its place, Link, NotWritable
// for a folder where it cannot be made). A lock is always taken on the file
// at the name: one deleted or replaced is opened anew and locked again.
class TenutaGestioni {
public:
    TenutaGestioni() = default;
    ~TenutaGestioni();
    TenutaGestioni(const TenutaGestioni&) = delete;
    TenutaGestioni& operator=(const TenutaGestioni&) = delete;

    // Holds alone the places of the archives `archivi` (full names, with or
    // without their extension; archives of no place are skipped), in one
    // order for everyone, each described to the other workstations as
    // `descrizione` ("il consolidamento ..."). 0 when all are held; 85 (the
    // cause Held noted) when another workstation kept one for longer than
    // `waitMs`, or the status of the holds' file that failed: then none is
    // held. What was held before is let go first.
    // A place is held alone only when no list of an operation names it
    // (looked for as a writer does, whatever the file says: the hold of a
    // running operation may have been taken through a file deleted since).
    // A command that reads the period waits for a running operation as for
    // a hold; an operation (`propria`: the name of its own folder,
    // ".zpop-<nome>", whose list does not count) is refused at once (85,
    // Held, the other operation named as its folder says). An interrupted
    // operation refuses at once (85, the cause Interrupted), except to a
    // recovery (`completando`), which leaves it to its own.
    int16_t Prendi(const std::vector<std::string>& archivi, const std::string& descrizione, int waitMs = 10000,
                   const std::string& propria = {}, bool completando = false);
    // Whether the places are still held through the file at the name of
    // the holds' file: one deleted or replaced since they were taken (by
    // hand, or by a program that knows nothing of it) let the other
    // workstations write through the file put in its place. They are then
    // taken again on the file now there (waiting at most `waitMs` for its
    // writers) and `sostituito` is set, with the cause HoldLost noted: a
    // command that read the periods to carry them must not carry what it
    // read. 0, or the failure of taking them again (as Prendi's).
    int16_t Verifica(bool& sostituito, int waitMs = 10000);
    // Whether the places were held all along since they were taken, for a
    // command that read them to carry what it read: 0 when they were; 14
    // (the cause HoldLost noted) when the holds' file was replaced
    // meanwhile (they are held again on the file now there, as Verifica
    // does); or the failure of taking them again.
    int16_t TenuteSempre(int waitMs = 10000);
    // Lets the places go; with `segnoResta` their descriptions stay, as a
    // holder killed leaves them: an operation that failed after its list was
    // written keeps its periods from being written until it is completed.
    void Rilascia(bool segnoResta = false);

private:
    std::vector<std::pair<std::string, long>> tenuti_; // (folder, place)
};

class Operazione {
public:
    Operazione() = default;
    ~Operazione(); // an operation not confirmed is rolled back
    Operazione(const Operazione&) = delete;
    Operazione& operator=(const Operazione&) = delete;

    // Begins the operation `nome` (letters, digits and "-") in the folder
    // `cartella`. A leftover of an earlier run of it is first completed or
    // removed (its line in the log and in `righe`). 85 when another process
    // is running it; the status of a file that cannot be made otherwise
    // (14 with the cause NotAFile, or Link, naming it, when something that
    // is no folder stands at the name of the operation's folder: it is
    // left as it is).
    int16_t Inizia(const std::string& cartella, const std::string& nome, std::vector<std::string>* righe = nullptr);
    // The same for an operation on the parts `ambiti` (see above), described
    // to the user as `descrizione`. 85 at once when another operation holds
    // one of them (InCorso() then says which) or is running `nome`.
    int16_t Inizia(const std::string& cartella, const std::string& nome, const std::vector<int>& ambiti,
                   const std::string& descrizione, std::vector<std::string>* righe = nullptr);
    // After Inizia answered 85: the operation in the way; empty fields when
    // it could not be known (it was ending).
    const OperazioneInCorso& InCorso() const { return in_corso_; }

    // The operation's folder, with a final "/": an archive built there as
    // Appoggio() + leaf is moved by Metti to the data folder's leaf.
    const std::string& Appoggio() const { return appoggio_; }

    // Steps, carried out in the order given.
    // The files of the archive `foglia` built in the operation's folder (or
    // a single file of that exact name when it is no archive) take their
    // place in the data folder, replacing what has that name there (letter
    // case ignored).
    void Metti(const std::string& foglia);
    // The archive `foglia` of the data folder (or the single file of that
    // name) is deleted; one that is missing counts as deleted.
    void Togli(const std::string& foglia);
    // Every record of the archive `sorgente` built in the operation's folder
    // is written (whole, by its key) into the data folder's archive `foglia`,
    // in one group.
    void Scrivi(const std::string& sorgente, const std::string& foglia);

    // Holds alone, from now until the operation ends, the periods of the
    // archives `archivi` (full names, with or without their extension), as
    // Conferma holds those its steps move, then reads once the names of the
    // data folder that begin with `inizio` into `nomi`: the names of those
    // periods (and of the operation's parts) come and go meanwhile only
    // through this operation, so Conferma looks its steps up among those
    // names when they are all of those periods, without reading the folder
    // again (on a share, a folder of thousands of archives). 0, or as
    // Conferma's hold of its periods fails (85 with InCorso()), the
    // operation then given up.
    int16_t TieniELeggi(const std::vector<std::string>& archivi, const std::string& inizio,
                        std::vector<std::string>& nomi);

    // Begins putting on the disk, on a thread of its own, what has been
    // written in the operation's folder so far (one sync of its file system,
    // on a local disk: for many files): what the caller still does before
    // Conferma (checking what it wrote) goes on meanwhile, and Conferma
    // finds most of it on the disk already. A write the disk did not take
    // then fails Conferma, nothing done.
    void Anticipa();

    // Makes the operation durable and carries it out (see above). Every
    // handle of an archive of the operation's folder must be closed. 0 when
    // done. A failure before the list was written leaves the data folder as
    // it was (the operation's folder removed; 85 when an archive to delete
    // stayed in use by a writer elsewhere); a failure after it leaves the
    // list for the recovery, which completes the operation (the status is
    // returned with `completare` set). 85 (InCorso() says which) when the
    // list of another operation names one of its periods, nothing done.
    int16_t Conferma(bool* completare = nullptr);

    // Removes the operation's folder without touching the data folder.
    void Annulla();

private:
    struct Passo {
        char tipo; // 'M' Metti, 'T' Togli, 'S' Scrivi
        std::string da, a;
    };
    int16_t Prepara(const std::string& nome, std::vector<std::string>* righe);
    void Rilascia(); // the locks of the folder and of the parts
    // The files of its folder synced each on its own again (see
    // zp::SincronizzazioniRinviate): before the folder is removed.
    void Riprendi();
    // Waits for the sync Anticipa began: 0, or the error it met.
    int Anticipato();

    std::string cartella_, nome_, appoggio_, descrizione_;
    // Its mark among the operations running (see VmxOperazione.cpp).
    std::string segno_;
    // The periods held by TieniELeggi, and the names read then: those that
    // begin with `letti_da_`, read with the places `letti_posti_` held.
    TenutaGestioni tenuta_prima_;
    bool letti_ = false;
    std::string letti_da_;
    std::vector<std::string> letti_nomi_;
    std::vector<long> letti_posti_;
    std::vector<Passo> passi_;
    std::vector<int> ambiti_;
    OperazioneInCorso in_corso_;
    int blocco_ = -1;
    int blocco_ambiti_ = -1;
    // The operation's folder, by device and number, while the files written
    // there are made durable together.
    unsigned long long dispositivo_ = 0, numero_ = 0;
    bool rinviate_ = false;
    // The sync begun by Anticipa, and what it met.
    std::thread anticipo_;
    int anticipo_errore_ = 0;
};


// The place of the holds (see TenutaGestioni) of the archive `archivio`
// (its full name, with or without its extension): one for all the archives
// of a period, one for a condominium's own, one for the folder's; -1 for a
// name the program gives no archive, which no hold covers.
long VmxPostoArchivio(const std::string& archivio);

// Completes or removes every operation a crash interrupted in `cartella`
// (only those whose name begins with `prefisso`, when given), each with a
// line in the log; the lines are returned.
std::vector<std::string> VmxRecuperaOperazioni(const std::string& cartella, const std::string& prefisso = {});

// What the recovery did with one operation a crash interrupted.
struct OperazioneRecuperata {
    enum class Esito {
        Annullata,  // it had not been confirmed: removed, the data folder as before it
        Completata, // confirmed: carried out now
        Sospesa,    // confirmed, but a step failed again: the data folder is not whole
        Bloccata,   // its folder could not be locked (the data folder cannot be
                    // written): neither completed nor removed, the data folder
                    // may not be whole
    };
    std::string nome; // the operation's name
    Esito esito = Esito::Annullata;
    std::string riga; // its line in the log (empty when none was written)
};
// The same as VmxRecuperaOperazioni on the whole folder, telling what was
// done with each operation (an operation running in another process is
// left alone and not told).
std::vector<OperazioneRecuperata> VmxRecuperaOperazioniEsiti(const std::string& cartella);

// What another user left in an operation's folder. The program makes there
// only plain files of its own names (its lock, its list, the archives it
// builds and their journals, the files it moves away); anything else found
// there (a folder, a named pipe, a socket, a link, a file of another name)
// was put there by someone else while the operation ran, or after a crash.
// It is never opened, followed or removed: the operation removes what it
// made, and the operation's folder is then moved aside, with what another
// user left in it, under a name of its own in the data folder
// ("zeplano-lasciati-<nome>", then "-2", "-3", ... "-1000", then names of
// the moment and the process: "-<yyyymmdd>-<hhmmss>-<process>" and the
// same followed by "-2", "-3", ...), so that the next operation finds the
// name free; the same is done with a folder of that name that no operation
// holds and that has no list to complete (another user's, or one left so
// by an earlier version). Each is written in the
// data folder's log and noted for the thread (VmxCartelleLasciate), for the
// command to tell the user once.
struct CartellaLasciata {
    std::string cartella; // the data folder, with a final "/"
    std::string voce;     // the operation's folder's name there (".zpop-...")
    // Its name now, moved aside in the data folder; empty when it could not
    // be moved (it stays at its name, and the operation is not run while
    // it is there: 14, the cause LeftBehind).
    std::string spostata;
    // Why it could not be moved: the system's error (errno), 0 when moved.
    int errore = 0;
    // What stands in it that the program did not make, by name.
    std::vector<std::pair<std::string, zp::Voce>> voci;
};
// The folders noted so by this thread since the last call, forgotten with it.
std::vector<CartellaLasciata> VmxCartelleLasciate();
// The folder for which the last operation of this thread refused to run
// (14, the cause LeftBehind: VmxLastFailure names it), as it was noted:
// what another user left in it and why it could not be moved. Empty
// (`voce` empty) when none was refused.
CartellaLasciata VmxCartellaRifiutata();

// Appends a line, with the date and time, to the data folder's log. 0, or
// the status of the failure (14 with the cause Link, VmxLastFailure, when
// the log is a symbolic link: nothing is written where it points).
int16_t VmxRegistraOperazione(const std::string& cartella, const std::string& riga);

// The files of the data folder `cartella` that belong to the program (the
// operations' files, the identity file, the archives' files, their journals
// and temporary files) found as symbolic links, by name: the program never
// opens them (VmxCause::Link).
std::vector<std::string> VmxCollegamenti(const std::string& cartella);

} // namespace vmx
