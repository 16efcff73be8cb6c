// The permissions of the files the program makes in a folder shared by
// several users (the data folder, a folder backups go to). A file takes
// what its folder gives its users, whatever the umask of the process that
// makes it: the read and write permissions the folder gives its owner, its
// group and the others (a folder of mode 0777 gives files of mode 0666,
// 0770 gives 0660, 0755 gives 0644), and the folder's group where this user
// may give it that. Made by the administrator (root) in another user's
// folder, it is given that user, as the folder's own files are. So a file
// made by one workstation (an archive, its journal, a lock file, a backup)
// is written and read by every user the folder lets in, never only by the
// one that made it. A sticky folder (one such as /tmp, where anyone may
// make files but only their owner may remove them) is no shared folder: a
// file made there keeps what the umask gave it.
#pragma once

#include <string>
#include <sys/types.h>

namespace zp {

// The mode a file (with `cartellaNuova`, a folder) made in the folder
// `cartella` takes: for a file the folder's read and write permissions,
// for a folder all of them; -1 when the folder cannot be read or is sticky
// (the file keeps what the umask gave).
int ModoPerLaCartella(const std::string& cartella, bool cartellaNuova = false);

// Gives the file (or folder) open as `fd`, which this process has just made
// in the folder `cartella`, the folder's permissions, group and, for the
// administrator, owner (see above). A file of another user (for the
// administrator too: one that is not his), or a file with other names
// (hard links), is left as it is: only what this process made is changed.
// False when its permissions could not be set.
bool ComeLaCartella(int fd, const std::string& cartella);

// The same for the file (or folder) `percorso`, in the folder it lies in;
// never through a symbolic link in its place.
bool ComeLaCartella(const std::string& percorso);

// Opens `percorso` with `flags` (open(2)), never through a symbolic link in
// its place; with O_CREAT a file it makes takes its folder's permissions as
// above (with O_EXCL as well, only a new file is opened). A file found there
// for writing that has other names as well (a hard link planted at the name:
// what is written would go into that other file) is not opened (errno
// EMLINK), nor emptied by O_TRUNC. Only a plain file found there is opened:
// anything else (a folder, a named pipe, a socket, a device) gives errno
// EISDIR, and is never waited on. -1 with errno set on failure.
int ApriComeLaCartella(const std::string& percorso, int flags);

// Whether `cartella` is a sticky folder (see above): one where no user may
// remove or replace another's files, which is no folder the users of a
// workstation share.
bool CartellaSticky(const std::string& cartella);

// The folder `percorso` lies in ("." for a bare name).
std::string CartellaDi(const std::string& percorso);

} // namespace zp
