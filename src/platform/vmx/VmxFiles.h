// The store's file layer (the VFS "zeplano" every connection of the store
// goes through): see VmxFiles.cpp.
#pragma once

namespace vmx::detail {

// The name the layer is registered under.
inline constexpr const char* kVfsName = "zeplano";

// Registers the layer once; false when SQLite has no VFS to lay it on (the
// connections then use SQLite's own).
bool registerVfs();

} // namespace vmx::detail
