#include "platform/vmx/VmxFiles.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace vmx {

namespace {

// The store's file layer. Every connection of the store goes through the
// VFS "zeplano", a thin layer over SQLite's own for this system, which does
// two things:
// - Names of the shared data folder. The journals of a group's archives name
//   the group's super-journal, and the super-journal names the journals, by
//   the full names SQLite gave them. Workstations mounting the shared folder
//   under different paths (a drive on one, a mount point on another) would
//   not find each other's files: one finding the journal of a commit that
//   another workstation left half-done would take the missing super-journal
//   for a finished commit and keep the half-written archive. So inside
//   SQLite a file of the data folder (VmxSharedFolder) is named
//   "/zeplano:dati/<its path inside the folder>", the same on every
//   workstation, and this layer turns the name back into this workstation's
//   path whenever a file is opened, looked for or deleted. A folder reached
//   through a symbolic link is the same folder (SQLite resolves the links).
// - A crash test hook: with ZEPLANO_VMX_CRASH_AT_SYNC=N in the environment,
//   the process kills itself (SIGKILL) just before its N-th sync of a file,
//   so that tests can stop a commit at each of its steps.
constexpr const char* kSharedToken = "/zeplano:dati";

std::mutex gRootMutex;
std::string gSharedRoot; // the shared folder, links resolved, without a final "/"

sqlite3_vfs* gRealVfs = nullptr;
int gCrashAt = 0;
std::atomic<int> gSyncs{0};

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    char* name; // this workstation's name of the file, kept while it is open
};

std::size_t realOffset() { return (sizeof(ShimFile) + 15) & ~static_cast<std::size_t>(15); }

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int shimClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    std::free(s->name);
    s->name = nullptr;
    return rc;
}
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int shimSync(sqlite3_file* f, int flags)
{
    if (gCrashAt > 0 && ++gSyncs == gCrashAt) ::kill(::getpid(), SIGKILL);
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int shimLock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); }
int shimUnlock(sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); }
int shimCheckReserved(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int shimDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }

// Version 1: no shared memory (the store never uses WAL) and no memory
// mapping (off in the store's connections).
const sqlite3_io_methods kShimIo = {1,           shimClose,     shimRead,         shimWrite,      shimTruncate,
                                    shimSync,    shimFileSize,  shimLock,         shimUnlock,     shimCheckReserved,
                                    shimFileControl, shimSectorSize, shimDevice, nullptr, nullptr, nullptr, nullptr,
                                    nullptr,     nullptr};

bool isShared(const char* z)
{
    const std::size_t t = std::strlen(kSharedToken);
    return z && std::strncmp(z, kSharedToken, t) == 0 && (z[t] == '/' || z[t] == '\0');
}

// A name SQLite gave, as this workstation's path: the buffer holds four
// zero bytes, the path and the URI parameters that SQLite keeps after a
// database's name (it reads them back from the name it opens), as SQLite
// lays a name out. Names outside the shared folder stay as they are.
struct LocalName {
    std::string buffer;
    const char* name = nullptr;
};

LocalName localName(const char* z)
{
    LocalName out;
    out.name = z;
    if (!isShared(z)) return out;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(gRootMutex);
        root = gSharedRoot;
    }
    if (root.empty()) return out; // this process names no shared folder: nothing to find
    const char* rest = z + std::strlen(kSharedToken);
    const char* end = rest + std::strlen(rest) + 1; // past the name's NUL
    while (*end) {                                  // key, value pairs up to an empty key
        end += std::strlen(end) + 1;
        end += std::strlen(end) + 1;
    }
    out.buffer.assign(4, '\0');
    out.buffer += root;
    out.buffer.append(rest, static_cast<std::size_t>(end - rest));
    out.buffer.append(4, '\0');
    out.name = out.buffer.data() + 4;
    return out;
}

int shimOpen(sqlite3_vfs*, sqlite3_filename z, sqlite3_file* f, int flags, int* outFlags)
{
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    s->base.pMethods = nullptr;
    s->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + realOffset());
    s->real->pMethods = nullptr;
    s->name = nullptr;
    LocalName local = localName(z);
    const char* name = local.name;
    if (!local.buffer.empty()) {
        // SQLite's own layer keeps the name it was given for as long as the
        // file is open (it looks at it again to see whether the file moved).
        s->name = static_cast<char*>(std::malloc(local.buffer.size()));
        if (!s->name) return SQLITE_NOMEM;
        std::memcpy(s->name, local.buffer.data(), local.buffer.size());
        name = s->name + 4;
    }
    int rc = gRealVfs->xOpen(gRealVfs, name, s->real, flags, outFlags);
    if (s->real->pMethods) {
        s->base.pMethods = &kShimIo;
    } else {
        std::free(s->name);
        s->name = nullptr;
    }
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* z, int syncDir)
{
    return gRealVfs->xDelete(gRealVfs, localName(z).name, syncDir);
}

int shimAccess(sqlite3_vfs*, const char* z, int flags, int* out)
{
    return gRealVfs->xAccess(gRealVfs, localName(z).name, flags, out);
}

int shimFullPathname(sqlite3_vfs*, const char* z, int n, char* out)
{
    int rc = gRealVfs->xFullPathname(gRealVfs, localName(z).name, n, out);
    if (rc != SQLITE_OK && rc != SQLITE_OK_SYMLINK) return rc;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(gRootMutex);
        root = gSharedRoot;
    }
    const std::size_t len = std::strlen(out);
    if (root.empty() || len < root.size() || std::strncmp(out, root.c_str(), root.size()) != 0 ||
        (out[root.size()] != '/' && out[root.size()] != '\0'))
        return rc;
    std::string shared = std::string(kSharedToken) + (out + root.size());
    if (shared.size() + 1 > static_cast<std::size_t>(n)) return SQLITE_CANTOPEN;
    std::memcpy(out, shared.c_str(), shared.size() + 1);
    return rc;
}

void* shimDlOpen(sqlite3_vfs*, const char* z) { return gRealVfs->xDlOpen(gRealVfs, z); }
void shimDlError(sqlite3_vfs*, int n, char* out) { gRealVfs->xDlError(gRealVfs, n, out); }
void (*shimDlSym(sqlite3_vfs*, void* h, const char* z))(void) { return gRealVfs->xDlSym(gRealVfs, h, z); }
void shimDlClose(sqlite3_vfs*, void* h) { gRealVfs->xDlClose(gRealVfs, h); }
int shimRandomness(sqlite3_vfs*, int n, char* out) { return gRealVfs->xRandomness(gRealVfs, n, out); }
int shimSleep(sqlite3_vfs*, int us) { return gRealVfs->xSleep(gRealVfs, us); }
int shimCurrentTime(sqlite3_vfs*, double* t) { return gRealVfs->xCurrentTime(gRealVfs, t); }
int shimLastError(sqlite3_vfs*, int n, char* out) { return gRealVfs->xGetLastError(gRealVfs, n, out); }
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gRealVfs->xCurrentTimeInt64(gRealVfs, t); }

sqlite3_vfs gShimVfs;

} // namespace

namespace detail {

// Registers the layer once; false when SQLite has no VFS to lay it on.
bool registerVfs()
{
    static const bool done = [] {
        gRealVfs = sqlite3_vfs_find(nullptr);
        if (!gRealVfs || gRealVfs->iVersion < 2) return false;
        if (const char* crash = std::getenv("ZEPLANO_VMX_CRASH_AT_SYNC")) gCrashAt = std::atoi(crash);
        std::memset(&gShimVfs, 0, sizeof gShimVfs);
        gShimVfs.iVersion = 2;
        gShimVfs.szOsFile = static_cast<int>(realOffset()) + gRealVfs->szOsFile;
        gShimVfs.mxPathname = gRealVfs->mxPathname;
        gShimVfs.zName = kVfsName;
        gShimVfs.xOpen = shimOpen;
        gShimVfs.xDelete = shimDelete;
        gShimVfs.xAccess = shimAccess;
        gShimVfs.xFullPathname = shimFullPathname;
        gShimVfs.xDlOpen = shimDlOpen;
        gShimVfs.xDlError = shimDlError;
        gShimVfs.xDlSym = shimDlSym;
        gShimVfs.xDlClose = shimDlClose;
        gShimVfs.xRandomness = shimRandomness;
        gShimVfs.xSleep = shimSleep;
        gShimVfs.xCurrentTime = shimCurrentTime;
        gShimVfs.xGetLastError = shimLastError;
        gShimVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
        return sqlite3_vfs_register(&gShimVfs, 0) == SQLITE_OK;
    }();
    return done;
}

void syncPoint()
{
    registerVfs();
    if (gCrashAt > 0 && ++gSyncs == gCrashAt) ::kill(::getpid(), SIGKILL);
}

void crashAtSync(int n)
{
    registerVfs();
    gSyncs = 0;
    gCrashAt = n;
}

} // namespace detail

void VmxSharedFolder(const std::string& folder)
{
    std::string root;
    if (!folder.empty()) {
        char* resolved = ::realpath(folder.c_str(), nullptr);
        root = resolved ? resolved : folder;
        std::free(resolved);
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        if (root == "/") root.clear(); // the whole tree is no shared folder
    }
    std::lock_guard<std::mutex> lock(gRootMutex);
    gSharedRoot = root;
}

} // namespace vmx
