// What the backup, the restore and the other work on the archive files
// share inside the maintenance, without windows: the names of the program's
// files, a file copied over another, what a full disk is told.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <string>

namespace zp::manutenzione_interna {

// Whether `nome` is the name of an archive file (".ISM", ".ISD", ".ISF",
// letters without case) with no folder.
bool FileArchivio(const QString& nome);

// Whether `nome` is the name of a backup-date file ("...BK.DAT", letters
// without case) with no folder.
bool FileDataBackupNome(const QString& nome);

// What a full disk is told, during `comando` (writing `file`, when known):
// nothing was changed.
QString TestoDiscoPieno(const QString& comando, const QString& file = QString());

// Copies the file `da` over `a`: read only as a plain file, never through a
// link, and written whole before it replaces `a` (a link at `a` is refused),
// else `a` is left as it was. False with the file and the reason in
// `errore`, and `pieno` set when the disk filled up.
bool CopiaSostituendo(const QString& da, const QString& a, QString* errore = nullptr, bool* pieno = nullptr);

// Whether a file extracted from a backup is an archive file of the program:
// a database opens as an archive of the store, a marker file holds the
// store's marker; a lock file and a backup date are taken as they are. A
// marker that could not be opened gives the reason in `non_aperto` (errno).
bool ArchivioDelProgramma(const QString& file, int* non_aperto = nullptr);

// Whether the first bytes `inizio` of a file named `nome` of `dimensione`
// bytes may begin an archive file of the store: a database begins with the
// database's header, a marker file with the store's marker; a lock file
// holds nothing, and one of a megabyte or more is none of the store's. Any
// other file may begin as it likes.
bool InizioDiArchivio(const QString& nome, QByteArrayView inizio, qint64 dimensione);

// Whether `nome` (a file name with its extension) names an archive of the
// program, by the rule of the lists (LeggiNomeArchivio, GestioniCartella.h):
// a short name of the store's catalogue, preceded by nothing (an archive of
// the whole folder), by a condominium's code (one of its own archives) or
// by its code and a period's (an archive of the period). The condominium's
// code goes into `condominio`.
bool NomeArchivioDelProgramma(const QString& nome, QString* condominio = nullptr);

// What the database of an archive of the program named `nome` holds when
// its description (key length, flags, layout) is not the one the catalogue
// gives the archive its name says: "contiene l'archivio "ff"" (another
// archive's bytes under its name), or "non contiene l'archivio "mc": la sua
// descrizione non è quella del programma". Empty when it is the one, or
// when `nome` names no archive of the program.
QString DescrizioneAltrui(const QString& nome, int chiave, int flags, const std::string& layout);

} // namespace zp::manutenzione_interna
