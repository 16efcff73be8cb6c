// Locks on files that belong to an open file (not to the process) and that
// the system drops when the file is closed or the process ends, however it
// ends: what tells a file in use by a running program, on this workstation
// or another one sharing the folder, from one a program that died left
// behind. The files are never opened through a symbolic link.
#pragma once

#include <string>
#include <sys/types.h>

namespace zp {

// Opens `percorso` for reading and writing, made when missing with `crea`;
// never through a symbolic link in its place (-1 with errno ELOOP, nothing
// made where the link points). A file it makes can be opened for writing
// by every user the folder lets write in it (it takes its folder's
// permissions whatever the umask, PermessiCartella.h): the locks of a
// folder shared by workstations logged in as different users are taken by
// all of them on the same file. -1 with errno set on failure.
int ApriFileBlocco(const std::string& percorso, bool crea = true);

// The same for a file whose read locks serve where it cannot be written:
// when this user may not write it (another user's file, a read-only disk)
// it is opened for reading only, with `solaLettura` set. Only a plain file
// is opened: a folder (or anything else) in its place gives -1 with errno
// EISDIR.
int ApriFileBloccoCondiviso(const std::string& percorso, bool& solaLettura);

// Whether the open file `fd` is still the file at the name `percorso`
// (neither deleted nor replaced since it was opened).
bool StessoFile(int fd, const std::string& percorso);

// Takes, without waiting, the exclusive lock of the bytes from `inizio`,
// `lunghezza` of them (0: to the end and beyond), on the open file `fd`:
// no other open file excludes it, in this process or another, until `fd` is
// closed. Preso; Occupato when another holds a lock there; Errore (errno
// set) when the system takes no such lock there.
enum class EsitoBlocco { Preso, Occupato, Errore };
EsitoBlocco BloccaFile(int fd, off_t inizio = 0, off_t lunghezza = 0);

// Whether another open file holds a lock on those bytes, without taking
// it: Tenuto, Libero, or Ignoto when the system cannot say.
enum class StatoBlocco { Libero, Tenuto, Ignoto };
StatoBlocco BloccoAltrui(int fd, off_t inizio = 0, off_t lunghezza = 0);

// The same for the file `percorso` (never through a symbolic link: Ignoto).
StatoBlocco BloccoAltrui(const std::string& percorso, off_t inizio = 0, off_t lunghezza = 0);

} // namespace zp
