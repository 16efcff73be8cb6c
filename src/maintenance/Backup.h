// The backup: which files it takes, the zip file written, and the
// backup-date file.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zp {

// Percentage of the work done (0 to 100) by a backup or a restore.
using Avanzamento = std::function<void(int percento)>;

// The files a backup takes from `cartella` (a data folder ending in "/"),
// as full paths sorted by name. For a condominium C and period P: every
// archive file and the backup-date file whose name begins with C P, and the
// archive files of the condominium's own archives (C and a three-letter
// short name). With `tutti`: every archive of the program in the folder, by
// the one rule of the lists (GestioniCartella.h): the archives of the
// folder, the condominiums' own archives, and the archives of every period
// that stands (GestioneInPiedi), or is whole by its files with one that
// this user may not read (the backup then stops on it, naming whose it
// is). Archive files end in ".ISM", ".ISD" or ".ISF", letters matched
// without regard to case; the store's journals and any other file are
// never taken. A file of those that is a symbolic link (dangling or not)
// is never followed: it is left out and named in `collegamenti`. One that
// is no plain file (a named pipe, a socket, a device: never opened, since
// reading one would wait for ever) is left out and its full path put in
// `non_file`. With `tutti`, a plain file named as an archive that is no
// archive of the program (of a period that does not stand, with codes no
// list offers, a short name the program does not know) is neither read
// nor taken: its name goes into `tralasciati`, in the folder's order.
QStringList SelezioneBackup(const QString& cartella, const QString& condominio, const QString& gestione,
                            bool tutti, QStringList* collegamenti = nullptr, QStringList* non_file = nullptr,
                            QStringList* tralasciati = nullptr);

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
// be read or renamed) with a description in `errore`: a file this user may
// not read for its permissions is named with its owner and what to do.
int ScriviZip(const QString& percorso, const QStringList& files, const Avanzamento& avanzamento = {},
              QString* errore = nullptr, QStringList* danneggiati = nullptr, QStringList* cancellati = nullptr);

// The backup-date file of a condominium and period: folder, codes, "BK.DAT".
QString FileDataBackup(const QString& cartella, const QString& condominio, const QString& gestione);
// Writes `data` ("dd/mm/yyyy") and CR LF as the file's only line, replacing
// it whole. False, with the reason in `errore` and the earlier file left as
// it was, when it could not be written.
bool ScriviDataBackup(const QString& percorso, const QString& data, QString* errore = nullptr);

} // namespace zp
