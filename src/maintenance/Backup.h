// The backup: which files it takes, the zip file written, and the
// backup-date file.
#pragma once

#include "storage/GestioniCartella.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace zp {

// Percentage of the work done (0 to 100) by a backup or a restore.
using Avanzamento = std::function<void(int percento)>;

// What a backup leaves out of the files it would take, each told by its
// name in the folder (one name an entry), and the files it takes as they
// stand.
struct EsitoSelezione {
    // Symbolic links (dangling or not): never followed.
    QStringList collegamenti;
    // No plain file (a named pipe, a socket, a device: never opened, since
    // reading one would wait for ever), by full path.
    QStringList non_file;
    // Not archives of the program that this user may not read (another
    // user's, made for himself alone).
    QStringList non_leggibili;
    // Names that the restore takes for the name of another file the backup
    // holds (the same but for the letter case, "001SPE.ISM" beside
    // "001spe.ISM"): each with the name kept, the one the program's archive
    // uses.
    std::vector<std::pair<QString, QString>> doppi;
    // Names a restore does not take (VoceRipristinabile: a leading full
    // stop, "..", a control character), or not spelt in the system's
    // encoding.
    QStringList non_ammessi;
    // The files taken that are no archive of the program (full paths):
    // read as they stand, neither held nor checked (ScriviZip).
    QStringList come_sono;
    // The backup of one period: what keeps it from standing, when it does
    // not (another user removed, renamed or replaced an archive of it).
    // Its files are then taken as they stand, those of its archives too,
    // and those this user may not read, or that are no plain file, are
    // named here alone. Empty when it stands, or when it is whole by its
    // files but for files this user may not read: it is then backed up as
    // the program's, and the backup stops on them, naming whose they are.
    std::vector<DifettoGestione> difetti;
    // The backup of one period: nothing at any of its names (deleted since
    // it was listed).
    bool gestione_assente = false;
};

// The files a backup takes from `cartella` (a data folder ending in "/"),
// as full paths sorted by name. For a condominium C and period P: every
// archive file and the backup-date file whose name begins with C P, and the
// archive files of the condominium's own archives (C and a three-letter
// short name); of a period that does not stand, its files that this user
// may read, as they stand (EsitoSelezione::difetti). With `tutti`: every archive file of the folder (".ISM",
// ".ISD" or ".ISF", letters matched without regard to case) that this user
// may read, whatever it holds: the archives of the program (those of the
// folder, the own archives of each condominium with a period that stands,
// the archives of every period that stands (GestioneInPiedi), or is whole
// by its files with one that this user may not read), and any other file
// at such a name (a period that does not stand, a copy by hand, the
// registry's set-aside copy "tmpcondo"). A file of the program's archives
// that this user may not read is taken all the same: the backup then stops
// on it, naming whose it is. The store's journals and any other file are
// never taken. What stands at a name it would take and is left out goes
// into `esito` (EsitoSelezione): a link, what is no plain file, a file of
// no archive of the program that this user may not read, a name the
// restore would take for another one's, a name the restore does not take.
// Of two names alike but for the letter case the one kept is the one the
// program's archive uses (spelt as the program spells it, else the first
// in byte order, as the store finds it), else the first in byte order.
QStringList SelezioneBackup(const QString& cartella, const QString& condominio, const QString& gestione,
                            bool tutti, EsitoSelezione* esito = nullptr);

// The zip file's path: the folder, a "/" when it does not end with one, the
// name and ".zip".
QString PercorsoZip(const QString& cartella, const QString& nome);

// The characters a backup name may not hold, and whether it holds one.
bool NomeBackupValido(const QString& nome);

// Writes `files` into the zip file `percorso`, each entry named by the
// file's name alone. The zip is written under a temporary name beside it
// and replaces an earlier file of that name only once whole and on the
// disk: a failure leaves the earlier file (or none) as it was. Every archive
// of the program is read while the store holds no write of it pending, and
// checked meanwhile, with few files open whatever the number of archives:
// the periods of the archives are held alone from before the first is read
// until the last is, so that every archive is as of that one moment, each
// held for reading only while it is checked and copied; where the periods
// cannot be held alone (another command holds one, or this user may not
// write the folder's file of the holds), each period's archives are read
// as of one moment, a period at a time. The first archive of the program
// found damaged (one the restore would refuse: a database that does not
// read whole as an archive of the store, emptied, overwritten, cut short, a
// page or a record changed on the disk, or holding another archive's
// description; a marker or lock file that is not the store's) stops the
// backup (-1): `errore` names the file, its condominium and period, and
// what to do. The files of `come_sono`, and those named as no archive of
// the program, are read as they stand, as plain files (never held or
// checked through the store), no further than their size when opened. A
// file of `files` that is a symbolic link is never followed: the backup
// fails (-1) naming it. The temporary files that interrupted backups of any
// name left in the folder (a zip's name, six characters and ".tmp", and the
// same followed by six more, or twice six: those of a backup still running,
// here or elsewhere, are held and kept) are removed first, and a failure
// leaves none of its own.
// The files of `files` found gone once the periods are held alone (deleted
// with their period or condominium on another workstation after they were
// listed, before the backup began) are left out and told in `cancellati`,
// one line for each period ("gestione 01 del condominio 002") and
// condominium ("archivi del condominio 002"); the backup fails, saying so,
// when no archive is left.
// Returns 0, or a non-zero code (libzip's, or -1 for a file that could not
// be read or renamed) with a description in `errore`: a file this user may
// not read for its permissions is named with its owner and what to do.
int ScriviZip(const QString& percorso, const QStringList& files, const Avanzamento& avanzamento = {},
              QString* errore = nullptr, QStringList* cancellati = nullptr, const QStringList& come_sono = {});

// The backup-date file of a condominium and period: folder, codes, "BK.DAT".
QString FileDataBackup(const QString& cartella, const QString& condominio, const QString& gestione);
// Writes `data` ("dd/mm/yyyy") and CR LF as the file's only line, replacing
// it whole. False, with the reason in `errore` and the earlier file left as
// it was, when it could not be written.
bool ScriviDataBackup(const QString& percorso, const QString& data, QString* errore = nullptr);

} // namespace zp
