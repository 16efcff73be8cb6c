// Operations on many files of a data folder that are all or nothing across
// a crash: the opening of a period, the creation or duplication of a
// condominium, the deletion of archives, the restore of a backup.
//
// An operation "nome" works in a folder of its own inside the data folder,
// ".zpop-<nome>", locked (an open-file-description lock on its file
// "blocco", which the system drops when the process ends) for as long as it
// runs:
//   1. the new archives are built there under their final names, through
//      the store like any archive (Appoggio());
//   2. the archives the operation deletes are held for writing (a
//      workstation writing one of them is waited for; one that begins
//      writing while they are moved finds them gone or moved, and its write
//      fails instead of going into a deleted file), until step 3 is done;
//      the steps are listed (Metti, Togli, Scrivi) and Conferma writes the
//      list, with a checksum, as the file "operazione" of that folder, synced
//      and with the folder synced: from this moment on the operation is done;
//   3. the steps are carried out in their order: new files renamed into the
//      data folder (its journal left by an archive they replace removed
//      first), doomed files renamed into the operation's folder, records of
//      a staged archive written into an archive of the data folder in one
//      group; the data folder is synced after each archive;
//   4. the list is removed, then the operation's folder with everything in
//      it.
// A crash before 2 leaves an operation's folder without a list: it is
// removed (the data folder never saw anything of it). A crash after 2 leaves
// the list: the steps are carried out again (each one can be repeated: a file
// already moved is not looked for again, records are written whole by key).
// Either is done by VmxRecuperaOperazioni at the program's start and by
// Inizia when the same operation runs again, each with a line in the data
// folder's log "zeplano.log". An operation's folder still locked belongs to
// an operation running in another process and is left alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vmx {

// The name of the data folder's log of recovered operations.
inline constexpr const char* kFileRegistroOperazioni = "zeplano.log";

class Operazione {
public:
    Operazione() = default;
    ~Operazione(); // an operation not confirmed is rolled back
    Operazione(const Operazione&) = delete;
    Operazione& operator=(const Operazione&) = delete;

    // Begins the operation `nome` (letters, digits and "-") in the folder
    // `cartella`. A leftover of an earlier run of it is first completed or
    // removed (its line in the log and in `righe`). 85 when another process
    // is running it; the status of a file that cannot be made otherwise.
    int16_t Inizia(const std::string& cartella, const std::string& nome, std::vector<std::string>* righe = nullptr);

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

    // Makes the operation durable and carries it out (see above). Every
    // handle of an archive of the operation's folder must be closed. 0 when
    // done. A failure before the list was written leaves the data folder as
    // it was (the operation's folder removed; 85 when an archive to delete
    // stayed in use by a writer elsewhere); a failure after it leaves the
    // list for the recovery, which completes the operation (the status is
    // returned with `completare` set).
    int16_t Conferma(bool* completare = nullptr);

    // Removes the operation's folder without touching the data folder.
    void Annulla();

private:
    struct Passo {
        char tipo; // 'M' Metti, 'T' Togli, 'S' Scrivi
        std::string da, a;
    };
    std::string cartella_, nome_, appoggio_;
    std::vector<Passo> passi_;
    int blocco_ = -1;
};

// Completes or removes every operation a crash interrupted in `cartella`
// (only those whose name begins with `prefisso`, when given), each with a
// line in the log; the lines are returned.
std::vector<std::string> VmxRecuperaOperazioni(const std::string& cartella, const std::string& prefisso = {});

// Appends a line, with the date and time, to the data folder's log.
void VmxRegistraOperazione(const std::string& cartella, const std::string& riga);

} // namespace vmx
