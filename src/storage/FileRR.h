// The program's small one-value text files: "rr" in the program folder (the
// data directory), "www" (the last condominium), "sugg9.dat" (the upgrade
// notice seen) and a period's backup-date file.
#pragma once

#include <QString>

namespace zp {

// Reads the first value of the file the way a comma-separated value is read:
// leading blanks skipped; a value opening with a double quote runs to the
// closing quote (commas inside kept), any other value to the first comma or
// the end of the line. False, with valore emptied, when the file is missing,
// unreadable or empty. The text is read as UTF-8, or in the single-byte
// Windows-1252 code page when it is not valid UTF-8 (as "www" is written).
// The file is read only as a plain file, without waiting and without
// following a link at its name (LeggiFileIntero): anything else there (a
// named pipe, a socket, a folder, a link) is read as no file, with the
// message naming it in `errore`, as is the reason of a file that cannot be
// read (`errore` empty for a file missing or empty).
bool LeggiPrimoValore(const QString& path, QString& valore, QString* errore = nullptr);

// The data directory that the file "rr" at `path` names, as the program
// uses it: the folder with the path separator at its end (every archive's
// name is the folder followed by the archive's own name). Empty when the
// file means the program folder: missing, unreadable, empty, or "mono";
// `errore` as for LeggiPrimoValore.
QString CartellaDatiRR(const QString& path, QString* errore = nullptr);

// Writes the value as the file's only line, followed by CR LF, replacing the
// file whole (ScriviFileIntero: never through a link in the data folder).
// False, with the reason in `errore`, when the file cannot be written.
bool ScriviPrimoValore(const QString& path, const QString& valore, QString* errore = nullptr);

} // namespace zp
