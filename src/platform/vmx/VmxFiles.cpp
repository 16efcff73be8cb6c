#include "platform/vmx/VmxFiles.h"
#include "platform/vmx/Vmx.h"

#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <vector>
#include <csignal>
#include <cstdio>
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
// - Journals belong to their folder. A journal and a super-journal are
//   kept on the disk under the name SQLite gives them followed by the
//   folder's identity: 16 hexadecimal digits drawn once, when the store
//   first works in the folder, and kept in its file "zeplano-vmx.id". So a
//   hot journal (or super-journal) copied in from another data folder, a
//   folder copied while a workstation was half-way through a commit, is
//   never found here and never played into this folder's archives (whose
//   pages would be valid pages of another folder); a folder copied whole
//   takes its identity along and still rolls back its own commit; and every
//   workstation reads the same file, whatever path it mounts the folder
//   under. A folder made before the identity (journals under SQLite's own
//   names) gets one the first time the store opens it, after any commit
//   left half-done in it has been rolled back from those journals.
// - A crash test hook: with ZEPLANO_VMX_CRASH_AT_SYNC=N in the environment,
//   the process kills itself (SIGKILL) just before its N-th sync of a file,
//   so that tests can stop a commit at each of its steps; with
//   ZEPLANO_VMX_STOP_AT_SYNC=N it stops itself (SIGSTOP) there instead, a
//   workstation frozen half-way through a commit, holding its locks.
constexpr const char* kSharedToken = "/zeplano:dati";

std::mutex gRootMutex;
std::string gSharedRoot; // the shared folder, links resolved, without a final "/"

sqlite3_vfs* gRealVfs = nullptr;
int gCrashAt = 0;
int gStopAt = 0;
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
    if (gCrashAt > 0 || gStopAt > 0) {
        const int n = ++gSyncs;
        if (n == gCrashAt) ::kill(::getpid(), SIGKILL);
        if (n == gStopAt) ::raise(SIGSTOP);
    }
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

constexpr const char* kIdentityFile = "zeplano-vmx.id";
constexpr std::size_t kIdentityLength = 16;

std::mutex gIdentityMutex;
std::map<std::string, std::string> gIdentities; // folder -> identity, once read

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The identity the folder's file holds; empty when it has none (or a file
// that is not one).
std::string readIdentity(const std::string& folder)
{
    const int fd = ::open((folder + "/" + kIdentityFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char b[64];
    const ssize_t n = ::read(fd, b, sizeof b);
    ::close(fd);
    std::string id(b, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    if (id.size() != kIdentityLength) return {};
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return {};
    return id;
}

// The folder's identity; an identity once found never changes, so it is
// remembered (a folder without one is asked again each time).
std::string identityOf(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    auto it = gIdentities.find(folder);
    if (it != gIdentities.end()) return it->second;
    std::string id = readIdentity(folder);
    if (!id.empty()) gIdentities[folder] = id;
    return id;
}

bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Whether a file name is a journal's or a super-journal's as SQLite makes
// them: "<database>-journal", "<database>-mjXXXXXX9XX".
bool journalLeaf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    auto ends = [&](const std::string& tail) {
        return leaf.size() > tail.size() && leaf.compare(leaf.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends("-journal")) return true;
    if (leaf.size() < 13) return false;
    const std::string mj = leaf.substr(leaf.size() - 12);
    if (mj.compare(0, 3, "-mj") != 0 || mj[9] != '9') return false;
    for (std::size_t i = 3; i < 12; ++i)
        if (!hex(mj[i])) return false;
    return true;
}

// The name on the disk of a file SQLite names `path` (this workstation's
// path): a journal's name followed by its folder's identity, any other file
// as it is.
std::string onDisk(const char* path)
{
    if (!path) return {};
    std::string p(path);
    if (!journalLeaf(p)) return p;
    return p + identityOf(folderOf(p));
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
    if (name && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL))) {
        const std::string disk = onDisk(name);
        if (disk != name) {
            local.buffer.assign(4, '\0');
            local.buffer += disk;
            local.buffer.append(4, '\0');
        }
    }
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
    return gRealVfs->xDelete(gRealVfs, onDisk(localName(z).name).c_str(), syncDir);
}

int shimAccess(sqlite3_vfs*, const char* z, int flags, int* out)
{
    return gRealVfs->xAccess(gRealVfs, onDisk(localName(z).name).c_str(), flags, out);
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

bool nameFits(const std::string& name, std::size_t made)
{
    std::string full = name;
    if (full.empty() || full[0] != '/') {
        char* cwd = ::getcwd(nullptr, 0);
        full = std::string(cwd ? cwd : "") + "/" + name;
        std::free(cwd);
    }
    // SQLite takes the database's full name ("<name>.ISM") up to its
    // limit; the longest name on the disk is a super-journal's,
    // "<name>.ISM-mjXXXXXX9XX" followed by the folder's identity.
    const std::size_t longest = std::strlen(".ISM-mj0000009AA");
    const std::size_t slash = full.find_last_of('/');
    const std::size_t leaf = full.size() - (slash == std::string::npos ? 0 : slash + 1);
    const int sqliteLimit = registerVfs() ? gShimVfs.mxPathname : 512;
    return full.size() + std::strlen(".ISM") + made <= static_cast<std::size_t>(sqliteLimit) &&
           full.size() + longest + kIdentityLength < static_cast<std::size_t>(PATH_MAX) &&
           leaf + longest + kIdentityLength <= static_cast<std::size_t>(NAME_MAX) &&
           leaf + std::strlen(".ISM") + made <= static_cast<std::size_t>(NAME_MAX);
}

std::string journalFile(const std::string& ismPath) { return onDisk((ismPath + "-journal").c_str()); }

bool folderIdentity(const std::string& folder)
{
    if (!identityOf(folder).empty()) return true;
    // A folder of before the identity: a commit a crash left half-done in
    // it is rolled back first, from the journals under SQLite's own names
    // (found while the folder has no identity).
    if (DIR* d = ::opendir(folder.c_str())) {
        std::vector<std::string> hot;
        while (dirent* e = ::readdir(d)) {
            const std::string leaf = e->d_name;
            const std::string tail = "-journal";
            if (leaf.size() <= tail.size() || leaf.compare(leaf.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            struct stat sb;
            const std::string journal = folder + "/" + leaf;
            const std::string database = journal.substr(0, journal.size() - tail.size());
            if (::stat(journal.c_str(), &sb) == 0 && sb.st_size > 0 && ::access(database.c_str(), F_OK) == 0)
                hot.push_back(database);
        }
        ::closedir(d);
        for (const std::string& database : hot) {
            sqlite3* db = nullptr;
            int rc = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE,
                                     registerVfs() ? kVfsName : nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(db, kLockWaitMs);
                rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            }
            sqlite3_close(db);
            // Busy: asked again at the next opening, the folder still without
            // its identity. Anything else (not a database) is no journal of ours.
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return false;
        }
    }
    // The identity drawn and put in place whole, or the one another
    // workstation put there first.
    std::random_device rd;
    std::mt19937_64 draw((static_cast<uint64_t>(rd()) << 32) ^ rd() ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         static_cast<uint64_t>(::getpid()));
    char id[kIdentityLength + 2];
    std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(draw()));
    const std::string tmp = folder + "/." + kIdentityFile + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false; // a read-only folder keeps SQLite's names
    const std::string text = std::string(id) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (written && ::link(tmp.c_str(), (folder + "/" + kIdentityFile).c_str()) != 0 && errno != EEXIST) {
        // No hard links: the name taken exclusively, then filled.
        const int place = ::open((folder + "/" + kIdentityFile).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (place >= 0) {
            const bool ok = ::write(place, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                            ::fsync(place) == 0;
            ::close(place);
            if (!ok) ::unlink((folder + "/" + kIdentityFile).c_str());
        }
    }
    ::unlink(tmp.c_str());
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return !identityOf(folder).empty();
}

// Registers the layer once; false when SQLite has no VFS to lay it on.
bool registerVfs()
{
    static const bool done = [] {
        gRealVfs = sqlite3_vfs_find(nullptr);
        if (!gRealVfs || gRealVfs->iVersion < 2) return false;
        if (const char* crash = std::getenv("ZEPLANO_VMX_CRASH_AT_SYNC")) gCrashAt = std::atoi(crash);
        if (const char* stop = std::getenv("ZEPLANO_VMX_STOP_AT_SYNC")) gStopAt = std::atoi(stop);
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
