// The store's file layer (the VFS "zeplano" every connection of the store
// goes through): see VmxFiles.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace vmx::detail {

// The name the layer is registered under.
inline constexpr const char* kVfsName = "zeplano";

// Registers the layer once; false when SQLite has no VFS to lay it on (the
// connections then use SQLite's own).
bool registerVfs();

// Gives SQLite's page caches a reserved range of large pages, touched only
// as far as pages are cached (VmxPagine.cpp); called once, before SQLite
// starts (registerVfs does).
void pageCacheInLargePages();

// Whether every file the store and SQLite make for the archive `name`
// (its three files, journal and super-journal under their names on the
// disk) has a name the system and SQLite accept; `made` more characters
// than its database's name for a database file SQLite opens beside it (the
// temporary one a creation builds).
bool nameFits(const std::string& name, std::size_t made = 0);

// The file that holds the journal of the archive database `ismPath` (a
// path of this workstation), as the layer names it on the disk.
std::string journalFile(const std::string& ismPath);

// Removes every journal of the archive database `ismPath` (under any
// identity, or under SQLite's own name): what replaces or deletes the
// database must never meet one of them.
void removeJournals(const std::string& ismPath);

// Gives the folder its identity when it has none yet: the one its
// archives hold, when its file "zeplano-vmx.id" was lost, emptied or made
// unreadable (the file made again with it); a new one for a new folder or
// a folder of before the identity, after rolling back a commit a crash
// left half-done in it. False when it could not (a read-only folder,
// another process kept an archive busy, a file this user cannot read, or
// journals of an unknown identity in the folder: asked again later).
bool folderIdentity(const std::string& folder);

// The folder's identity as known now; empty when it has none.
std::string folderIdentityNow(const std::string& folder);

// The identity the archive database `ismPath` holds; empty for one made
// before the store kept it there (or no database).
std::string archiveIdentity(const std::string& ismPath);

// The identity a new archive of the folder takes: the folder's, or one of
// its own when the folder has none it could be given.
std::string identityForNew(const std::string& folder);

// The two numbers of a database header that hold an identity (its first
// and last eight digits); false for a text that is no identity.
bool identityNumbers(const std::string& identity, uint32_t& high, uint32_t& low);

// The archive database `ismPath`, open in this process, now holds `identity`.
void archiveStamped(const std::string& ismPath, const std::string& identity);

// Before an archive made before the identity is opened: 14, with the cause
// UnknownJournal noted, when a commit left half-done beside it carries
// another identity than its folder's (see VmxFailure); 0 otherwise.
int16_t checkJournals(const std::string& ismPath);

// This workstation's path of a file SQLite names `sqliteName` (as
// sqlite3_db_filename gives it).
std::string localPath(const char* sqliteName);

} // namespace vmx::detail
