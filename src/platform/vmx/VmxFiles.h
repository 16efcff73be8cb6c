// The store's file layer (the VFS "zeplano" every connection of the store
// goes through): see VmxFiles.cpp.
#pragma once

#include <string>

namespace vmx::detail {

// The name the layer is registered under.
inline constexpr const char* kVfsName = "zeplano";

// Registers the layer once; false when SQLite has no VFS to lay it on (the
// connections then use SQLite's own).
bool registerVfs();

// Whether every file the store and SQLite make for the archive `name`
// (its three files, journal and super-journal under their names on the
// disk) has a name the system and SQLite accept; `made` more characters
// than its database's name for a database file SQLite opens beside it (the
// temporary one a creation builds).
bool nameFits(const std::string& name, std::size_t made = 0);

// The file that holds the journal of the archive database `ismPath` (a
// path of this workstation), as the layer names it on the disk.
std::string journalFile(const std::string& ismPath);

// Gives the folder its identity when it has none yet (a folder of before
// the identity, or a new one), after rolling back a commit a crash left
// half-done in it; false when it could not (a read-only folder, or another
// process kept an archive busy: asked again later).
bool folderIdentity(const std::string& folder);

} // namespace vmx::detail
