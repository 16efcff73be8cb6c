// Zips on the disk at the disk's pace. A new zip is written by the zip
// library straight into its file: the library's small writes (a few
// kilobytes each) gathered into large ones, and the bytes sent on their way
// to the disk as they are written, so that the sync of the whole file once
// it is closed waits for little; the library makes no temporary file of its
// own beside it. A zip is read through large reads: the library's many
// small ones (each entry's header, its data) are served from them.
#pragma once

#include <QString>

struct zip;

namespace zp {

// Opens for writing a new zip at `percorso`, where nothing may be yet: the
// file is made there (exclusively, never through a link, with its folder's
// permissions) when zip_close begins writing it, and holds the whole zip
// once zip_close succeeds; a zip_close that fails removes what it made
// (something else found at the name is left as it is). nullptr on failure,
// with the library's code in `codice`.
zip* CreaZipSulDisco(const QString& percorso, int* codice);

// Opens the zip of the file open on `fd` for reading, with the library's
// `flags` (ZIP_CHECKCONS ...): the zip then owns the descriptor and closes
// it with itself. nullptr on failure, with the library's code in `codice`,
// the descriptor left open to the caller.
zip* ApriZipSulDisco(int fd, int flags, int* codice);

} // namespace zp
