// What a failure of the zip library (the backups, the restores, the
// spreadsheets read), or of the system, is told to the user: in Italian, as
// every message of the program, never the library's own English text.
#pragma once

#include <QString>

struct zip;
struct zip_error;

namespace zp {

// The text of the library's error code `codice` (ZIP_ER_*), without a
// capital or a final stop, so that it can follow "...: "; for a failure of
// the system (opening, reading, writing a file) `sistema` is the system's
// error number, whose reason follows when it is known ("errore di
// scrittura del file: il disco è pieno").
QString TestoErroreZip(int codice, int sistema = 0);
// The same for the library's error record (zip_get_error, zip_file_get_error).
QString TestoErroreZip(const zip_error* errore);

// The reason of a failure of the system (its error number `sistema`), in
// words, without a capital or a final stop ("sono aperti troppi file");
// one it does not know as "errore di sistema N".
QString MotivoErroreSistema(int sistema);

// Opens the zip `percorso` for reading (with `controlli`, the library's
// stricter checks of its consistency) as a plain file only, opened without
// waiting (ApriFileDaLeggere, FileSpeciali.h: a named pipe chosen, or put
// at its name, is never waited on; a link is followed, the file being the
// user's choice). nullptr on failure, with the library's code in `codice`;
// for anything but a plain file the code is ZIP_ER_OPEN and `non_file`
// receives the message naming what is there.
zip* ApriZipDaLeggere(const QString& percorso, bool controlli, int* codice, QString* non_file = nullptr);

// The first name that the central directory of the zip file `percorso`
// holds twice (the zip library refuses such a zip whole, without naming
// it); empty when it cannot be told. Only read, as a plain file.
QString VoceDoppia(const QString& percorso);

} // namespace zp
