#include "platform/vmx/VmxFiles.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/PermessiCartella.h"
#include "platform/SincronizzazioniRinviate.h"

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
// - Journals belong to their archive. A journal and a super-journal are
//   kept on the disk under the name SQLite gives them followed by the
//   identity of the archive they belong to: 16 hexadecimal digits kept
//   inside the archive's database, in the two numbers of its header that
//   SQLite leaves to the program (user_version the first eight digits,
//   application_id the last eight). An archive takes the identity of the
//   data folder it is made in: 16 digits drawn once, when the store first
//   works in the folder, and kept in its file "zeplano-vmx.id" as well. So
//   a hot journal (or super-journal) copied in from another data folder, a
//   folder copied while a workstation was half-way through a commit, is
//   never found here and never played into this folder's archives (whose
//   pages would be valid pages of another folder); a folder copied whole
//   takes its archives' identity along and still rolls back its own
//   commit; every workstation reads the same archives, whatever path it
//   mounts the folder under; and a folder whose file "zeplano-vmx.id" was
//   lost, emptied, made unreadable or replaced by another folder's still
//   knows its own journals, and makes the file again from the identity its
//   archives hold. An archive made before the identity was kept inside it
//   (its header holds 1 and "ZPVM" there) has journals named after its
//   folder's file, and takes that identity as its own the first time the
//   store opens it (VmxOpen); until then a hot journal beside it under
//   another identity, which might be its own with the folder's file lost,
//   is neither played nor passed over: the archive is refused (14, cause
//   UnknownJournal) until the file is put back. While such journals are
//   there the folder never draws a new identity. A folder made before the
//   identity (journals under SQLite's own names) gets one the first time
//   the store opens it, after any commit left half-done in it has been
//   rolled back from those journals.
// - No file through a symbolic link. Anyone who can write a shared data
//   folder could put a link in the place of an archive or a journal, and
//   the store would write where it points (or make the file it names). So
//   a database whose own name is a link is not opened (the layer's full
//   name of it answers "cannot open"), and every file SQLite opens is opened
//   without following a link in its place (O_NOFOLLOW added to SQLite's
//   "open" system call): a journal or super-journal planted as a link makes
//   the write fail instead. The folders on the way may be links (a data
//   folder reached through one is the same folder). The file refused is
//   remembered for the call that fails (VmxCause::Link).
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
    bool database; // a database file, counted in gStamps while it is open
    dev_t dev;
    ino_t ino;
    // In an operation's folder whose files are made durable together
    // (zp::SincronizzazioniRinviate): synced with them, not at each commit.
    bool rinviato;
};

// The identities of the database files this process has open through the
// layer, read from their header when they were opened. A database that no
// connection of the process has open is read with a file descriptor of its
// own, which is closed again: done under gStampMutex and only while the
// file is not in this map, since closing any descriptor of a file drops
// the locks SQLite holds on it in the process.
struct StampEntry {
    int opens = 0;
    std::string stamp;
};
// Never destroyed: connections still open are closed when the program
// ends, after the objects of this file would be.
std::mutex& gStampMutex = *new std::mutex;
std::map<std::pair<dev_t, ino_t>, StampEntry>& gStamps = *new std::map<std::pair<dev_t, ino_t>, StampEntry>;

void forgetOpen(ShimFile* s)
{
    if (!s->database) return;
    s->database = false;
    std::lock_guard<std::mutex> lock(gStampMutex);
    auto it = gStamps.find({s->dev, s->ino});
    if (it != gStamps.end() && --it->second.opens <= 0) gStamps.erase(it);
}

std::size_t realOffset() { return (sizeof(ShimFile) + 15) & ~static_cast<std::size_t>(15); }

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int shimClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    forgetOpen(s);
    std::free(s->name);
    s->name = nullptr;
    return rc;
}
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
// A write or growth that the disk refused for want of space is SQLite's
// "full" whatever file (database, journal) it was: its own layer answers a
// generic I/O error for some of them (a write cut short at once, a journal's
// header), and the error number it kept is lost by the rollback that follows.
int senzaSpazio(sqlite3_file* r, int rc)
{
    if ((rc & 0xff) != SQLITE_IOERR) return rc;
    int err = 0;
    if (r->pMethods->xFileControl(r, SQLITE_FCNTL_LAST_ERRNO, &err) != SQLITE_OK) err = 0;
    return err == ENOSPC || err == EDQUOT || err == EFBIG ? SQLITE_FULL : rc;
}
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return senzaSpazio(realOf(f), realOf(f)->pMethods->xWrite(realOf(f), b, n, o));
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return senzaSpazio(realOf(f), realOf(f)->pMethods->xTruncate(realOf(f), size));
}
int shimSync(sqlite3_file* f, int flags)
{
    if (gCrashAt > 0 || gStopAt > 0) {
        const int n = ++gSyncs;
        if (n == gCrashAt) ::kill(::getpid(), SIGKILL);
        if (n == gStopAt) ::raise(SIGSTOP);
    }
    if (reinterpret_cast<ShimFile*>(f)->rinviato) return SQLITE_OK;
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
// What the header of an archive made before the identity holds where the
// identity is kept: user_version 1 (the format) and application_id "ZPVM".
constexpr uint32_t kOldVersion = 1;
constexpr uint32_t kOldApplication = 0x5A50564D;

std::mutex& gIdentityMutex = *new std::mutex;
std::map<std::string, std::string>& gIdentities = *new std::map<std::string, std::string>; // folder -> identity, once read

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string leafOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool isIdentity(const std::string& id)
{
    if (id.size() != kIdentityLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// The folder's file "zeplano-vmx.id": missing, there but not holding an
// identity (emptied, damaged), there but not readable by this user, or
// holding one.
enum class IdentityFile { Missing, NotIdentity, Unreadable, Valid };

IdentityFile readIdentity(const std::string& folder, std::string& id)
{
    id.clear();
    // Never waits (a named pipe in its place) and reads only a plain file.
    // Never through a link in its place: one reads as a file that cannot be
    // read (nothing is ever written there either).
    const int fd = ::open((folder + "/" + kIdentityFile).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        struct stat sb;
        return errno == ENOENT && ::lstat((folder + "/" + kIdentityFile).c_str(), &sb) != 0 ? IdentityFile::Missing
                                                                                             : IdentityFile::Unreadable;
    }
    struct stat sb;
    char b[64];
    ssize_t n = -1;
    if (::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode)) n = ::read(fd, b, sizeof b);
    ::close(fd);
    if (n < 0) return IdentityFile::Unreadable;
    std::string text(b, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (!isIdentity(text)) return IdentityFile::NotIdentity;
    id = text;
    return IdentityFile::Valid;
}

// The folder whose identity a folder has: its own, but for the folder of
// an operation on many files (".zpop-<name>", VmxOperazione.h), whose
// archives are moved into the data folder around it and so take its
// identity from the start.
std::string owningFolder(const std::string& folder)
{
    return leafOf(folder).rfind(".zpop-", 0) == 0 ? folderOf(folder) : folder;
}

// The folder's identity; an identity once found never changes, so it is
// remembered (a folder without one is asked again each time).
std::string identityOf(const std::string& given)
{
    const std::string folder = owningFolder(given);
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    auto it = gIdentities.find(folder);
    if (it != gIdentities.end()) return it->second;
    std::string id;
    if (readIdentity(folder, id) == IdentityFile::Valid) gIdentities[folder] = id;
    return id;
}

// The identity a database header holds (its first 100 bytes, `n` of them
// read); empty for an archive made before the identity and for anything
// that is no database.
std::string stampOfHeader(const unsigned char* h, std::size_t n)
{
    static const char kMagic[] = "SQLite format 3"; // with its final NUL: 16 bytes
    if (n < 72 || std::memcmp(h, kMagic, sizeof kMagic) != 0) return {};
    auto number = [&](std::size_t at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | uint32_t(h[at + 3]);
    };
    const uint32_t high = number(60), low = number(68);
    if ((high == 0 && low == 0) || (high == kOldVersion && low == kOldApplication)) return {};
    char id[kIdentityLength + 1];
    std::snprintf(id, sizeof id, "%08X%08X", high, low);
    return id;
}

// The identity kept inside the database file `path` (this workstation's
// path); empty when it holds none or is missing.
std::string stampOf(const std::string& path)
{
    // A database open in the process (the common case: SQLite asks about
    // its journal at every read) is looked up without holding the others
    // waiting on the look at its name.
    struct stat sb;
    if (::lstat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return {};
    std::lock_guard<std::mutex> lock(gStampMutex);
    auto it = gStamps.find({sb.st_dev, sb.st_ino});
    if (it != gStamps.end()) return it->second.stamp;
    // Read here: the name looked at again under the lock, which no opening
    // passes meanwhile.
    if (::lstat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return {};
    it = gStamps.find({sb.st_dev, sb.st_ino});
    if (it != gStamps.end()) return it->second.stamp;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return {};
    unsigned char h[100];
    const ssize_t n = ::pread(fd, h, sizeof h, 0);
    ::close(fd);
    return n > 0 ? stampOfHeader(h, static_cast<std::size_t>(n)) : std::string();
}

// Where the name of the database ends in the name of a journal or a
// super-journal as SQLite makes them ("<database>-journal",
// "<database>-mjXXXXXX9XX"); npos for any other file.
std::size_t databaseEnd(const std::string& path)
{
    const std::string leaf = leafOf(path);
    const std::size_t start = path.size() - leaf.size();
    const std::string tail = "-journal";
    if (leaf.size() > tail.size() && leaf.compare(leaf.size() - tail.size(), tail.size(), tail) == 0)
        return path.size() - tail.size();
    if (leaf.size() < 13) return std::string::npos;
    const std::string mj = leaf.substr(leaf.size() - 12);
    if (mj.compare(0, 3, "-mj") != 0 || mj[9] != '9') return std::string::npos;
    for (std::size_t i = 3; i < 12; ++i)
        if (!hex(mj[i])) return std::string::npos;
    return start + leaf.size() - 12;
}

// The identity of the archive a journal named `path` belongs to: the one
// its database holds, or its folder's for an archive made before.
std::string journalIdentity(const std::string& path, std::size_t end)
{
    const std::string stamp = stampOf(path.substr(0, end));
    return stamp.empty() ? identityOf(folderOf(path)) : stamp;
}

// The name on the disk of a file SQLite names `path` (this workstation's
// path): a journal's name followed by its archive's identity, any other
// file as it is.
std::string onDisk(const char* path)
{
    if (!path) return {};
    std::string p(path);
    const std::size_t end = databaseEnd(p);
    if (end == std::string::npos) return p;
    return p + journalIdentity(p, end);
}

// A journal or super-journal on the disk ("<SQLite's name><identity>")
// that holds something (an empty one is a finished commit's): its
// identity and where its database's name ends; false for any other file.
bool heldJournal(const std::string& folder, const std::string& leaf, std::string& identity, std::size_t& end)
{
    if (leaf.size() <= kIdentityLength) return false;
    identity = leaf.substr(leaf.size() - kIdentityLength);
    if (!isIdentity(identity)) return false;
    const std::string sqliteName = folder + "/" + leaf.substr(0, leaf.size() - kIdentityLength);
    end = databaseEnd(sqliteName);
    if (end == std::string::npos) return false;
    struct stat sb;
    return ::lstat((folder + "/" + leaf).c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size > 0;
}

std::vector<std::string> leavesOf(const std::string& folder) { return detail::nomiCartella(folder); }

// The identity the folder's archives hold: the one most of them hold (the
// lowest of equals); empty when none holds one.
std::string heldByArchives(const std::string& folder)
{
    std::map<std::string, int> count;
    for (const std::string& leaf : leavesOf(folder)) {
        if (leaf.size() < 5 || ::strcasecmp(leaf.c_str() + leaf.size() - 4, ".ISM") != 0) continue;
        const std::string stamp = stampOf(folder + "/" + leaf);
        if (!stamp.empty()) ++count[stamp];
    }
    std::string best;
    int most = 0;
    for (const auto& [id, n] : count)
        if (n > most) {
            best = id;
            most = n;
        }
    return best;
}

// Whether the folder holds a journal or super-journal, not emptied, whose
// identity is not the one of the archive it belongs to: one copied in from
// elsewhere, or one of an archive made before the identity whose folder
// lost its file. Drawing a new identity then could make such a journal of
// this folder's own never found again.
bool unknownJournals(const std::string& folder)
{
    for (const std::string& leaf : leavesOf(folder)) {
        std::string identity;
        std::size_t end = 0;
        if (!heldJournal(folder, leaf, identity, end)) continue;
        const std::string sqliteName = folder + "/" + leaf.substr(0, leaf.size() - kIdentityLength);
        if (stampOf(sqliteName.substr(0, end)) != identity) return true;
    }
    return false;
}

// A new identity: never one that reads as "none" in a header.
std::string drawIdentity()
{
    std::random_device rd;
    std::mt19937_64 draw((static_cast<uint64_t>(rd()) << 32) ^ rd() ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         static_cast<uint64_t>(::getpid()));
    for (;;) {
        const uint64_t n = draw();
        const uint32_t high = static_cast<uint32_t>(n >> 32), low = static_cast<uint32_t>(n);
        if ((high == 0 && low == 0) || (high == kOldVersion && low == kOldApplication)) continue;
        char text[kIdentityLength + 2];
        std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(n));
        return text;
    }
}

// Puts the identity in the folder's file: made whole under a name of its
// own, then linked into place, where `replace` (a file there that holds no
// identity) lets it take the place of what is there; the identity another
// workstation put there first wins otherwise.
void writeIdentity(const std::string& folder, const std::string& id, bool replace)
{
    const std::string tmp = folder + "/." + kIdentityFile + "." + std::to_string(::getpid()) + ".tmp";
    const std::string place = folder + "/" + kIdentityFile;
    ::unlink(tmp.c_str()); // one left by a process of this number that died
    const int fd = zp::ApriComeLaCartella(tmp, O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0) return; // a read-only folder
    const std::string text = id + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (written && replace) {
        ::rename(tmp.c_str(), place.c_str());
    } else if (written && ::link(tmp.c_str(), place.c_str()) != 0 && errno != EEXIST) {
        // No hard links: the name taken exclusively, then filled.
        const int at = zp::ApriComeLaCartella(place, O_WRONLY | O_CREAT | O_EXCL);
        if (at >= 0) {
            const bool ok = ::write(at, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                            ::fsync(at) == 0;
            ::close(at);
            if (!ok) ::unlink(place.c_str());
        }
    }
    ::unlink(tmp.c_str());
    if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Whether the file SQLite is opening on this thread is a journal or a
// super-journal (openNoLink), or a database.
thread_local bool tOpeningJournal = false;
thread_local bool tOpeningDatabase = false;

int shimOpen(sqlite3_vfs*, sqlite3_filename z, sqlite3_file* f, int flags, int* outFlags)
{
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    s->base.pMethods = nullptr;
    s->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + realOffset());
    s->real->pMethods = nullptr;
    s->name = nullptr;
    s->database = false;
    s->rinviato = false;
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
    // A database is counted open before SQLite can lock it (see gStamps).
    std::unique_lock<std::mutex> stamps(gStampMutex, std::defer_lock);
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) stamps.lock();
    tOpeningJournal = (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0;
    tOpeningDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    int rc = gRealVfs->xOpen(gRealVfs, name, s->real, flags, outFlags);
    tOpeningJournal = false;
    tOpeningDatabase = false;
    if (s->real->pMethods) {
        s->base.pMethods = &kShimIo;
        s->rinviato = name && zp::SincronizzazioniRinviate(folderOf(name));
        struct stat sb;
        if (stamps.owns_lock() && rc == SQLITE_OK && ::stat(name, &sb) == 0) {
            unsigned char h[100] = {};
            const int read = s->real->pMethods->xRead(s->real, h, sizeof h, 0);
            StampEntry& e = gStamps[{sb.st_dev, sb.st_ino}];
            if (e.opens++ == 0 || read == SQLITE_OK) e.stamp = read == SQLITE_OK ? stampOfHeader(h, sizeof h) : std::string();
            s->database = true;
            s->dev = sb.st_dev;
            s->ino = sb.st_ino;
        }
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
    // A database whose name is a link is not opened (SQLite would open the
    // file it points to).
    const char* local = localName(z).name;
    struct stat sb;
    if (local && ::lstat(local, &sb) == 0 && S_ISLNK(sb.st_mode)) {
        detail::linkRefused(local);
        return SQLITE_CANTOPEN;
    }
    int rc = gRealVfs->xFullPathname(gRealVfs, local, n, out);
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

// SQLite's own "open" system call, which the layer's one wraps.
sqlite3_syscall_ptr gSystemOpen = nullptr;

// Every file SQLite opens, opened without following a link in its place.
// A database, journal or super-journal it makes takes what its folder
// gives its users, whatever the umask (SQLite makes a database and a
// super-journal 0644 less the umask, and gives a journal its database's
// permissions): a commit another user's workstation left half-done is
// rolled back by any workstation. Only a file made by this call is changed
// so (made exclusively: a file found at the name is opened as it is). Its
// private files (mode 0600, removed as soon as they are open) are left as
// they are. A journal found with other names as well (a hard link planted
// at its name, by which SQLite would write into that other file and, run by
// the administrator, give it to the database's owner) is not opened at all.
// Nor is a database, journal or super-journal found as anything but a plain
// file (a named pipe, a socket, a device: opening one to read it, or
// writing it, would wait for ever): it is opened without waiting, looked
// at, and refused (VmxCause::NotAFile).
int openNoLink(const char* path, int flags, int mode)
{
    auto open = reinterpret_cast<int (*)(const char*, int, int)>(gSystemOpen);
    flags |= O_NOFOLLOW;
    const bool ofTheStore = tOpeningJournal || tOpeningDatabase;
    const bool nonBlocking = (flags & O_NONBLOCK) != 0;
    if (ofTheStore) flags |= O_NONBLOCK;
    const bool exclusive = (flags & O_EXCL) != 0;
    bool made = false;
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if ((flags & O_CREAT) == 0) {
            fd = open(path, flags, mode);
            break;
        }
        fd = open(path, flags | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST || exclusive) {
            made = fd >= 0;
            break;
        }
        fd = open(path, flags & ~O_CREAT, mode);
        if (fd >= 0 || errno != ENOENT) break;
        // Removed in between: made again.
    }
    if (fd < 0 && errno == ELOOP) {
        const int err = errno;
        detail::linkRefused(path);
        errno = err;
    }
    if (fd < 0 && errno == ENXIO && ofTheStore) {
        // A socket, or a pipe without a reader, opened for writing.
        detail::linkRefused(path, VmxCause::NotAFile);
        errno = EISDIR;
    }
    if (fd < 0) return fd;
    const int err = errno;
    struct stat sb;
    if (ofTheStore && !made && (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode))) {
        ::close(fd);
        detail::linkRefused(path, VmxCause::NotAFile);
        errno = EISDIR;
        return -1;
    }
    if (ofTheStore && !nonBlocking) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!made && tOpeningJournal && ::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_nlink > 1) {
        ::close(fd);
        detail::linkRefused(path, VmxCause::Foreign);
        errno = EMLINK;
        return -1;
    }
    if (made && (mode & 0777) != 0600) zp::ComeLaCartella(fd, zp::CartellaDi(path));
    errno = err;
    return fd;
}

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

void removeJournals(const std::string& ismPath)
{
    const std::string folder = folderOf(ismPath);
    const std::string mine = leafOf(ismPath) + "-journal";
    for (const std::string& leaf : detail::nomiCartella(folder, mine))
        if (leaf == mine || (leaf.size() == mine.size() + kIdentityLength && isIdentity(leaf.substr(mine.size()))))
            ::unlink((folder + "/" + leaf).c_str());
}

std::string archiveIdentity(const std::string& ismPath) { return stampOf(ismPath); }

std::string localPath(const char* sqliteName)
{
    if (!sqliteName) return {};
    return localName(sqliteName).name;
}

std::string folderIdentityNow(const std::string& folder) { return identityOf(folder); }

void archiveStamped(const std::string& ismPath, const std::string& identity)
{
    std::lock_guard<std::mutex> lock(gStampMutex);
    struct stat sb;
    if (::stat(ismPath.c_str(), &sb) != 0) return;
    auto it = gStamps.find({sb.st_dev, sb.st_ino});
    if (it != gStamps.end()) it->second.stamp = identity;
}

bool identityNumbers(const std::string& identity, uint32_t& high, uint32_t& low)
{
    if (!isIdentity(identity)) return false;
    high = static_cast<uint32_t>(std::strtoul(identity.substr(0, 8).c_str(), nullptr, 16));
    low = static_cast<uint32_t>(std::strtoul(identity.substr(8).c_str(), nullptr, 16));
    return true;
}

std::string identityForNew(const std::string& folder)
{
    // A folder that could not be given an identity (read-only, or journals
    // of an unknown one in it): the archive has one of its own.
    std::string id = identityOf(folder);
    return id.empty() ? drawIdentity() : id;
}

int16_t checkJournals(const std::string& ismPath)
{
    if (!stampOf(ismPath).empty()) return kOk;
    const std::string folder = folderOf(ismPath);
    const std::string mine = leafOf(ismPath) + "-journal";
    const std::string id = identityOf(folder);
    for (const std::string& leaf : detail::nomiCartella(folder, mine)) {
        if (leaf.size() != mine.size() + kIdentityLength) continue;
        std::string identity;
        std::size_t end = 0;
        if (!heldJournal(folder, leaf, identity, end) || identity == id) continue;
        noteFailure(VmxCause::UnknownJournal, folder + "/" + leaf);
        return kDiskError;
    }
    return kOk;
}

void forgetFolders()
{
    {
        std::lock_guard<std::mutex> lock(gIdentityMutex);
        gIdentities.clear();
    }
    dimenticaNomi();
}

bool folderIdentity(const std::string& given)
{
    const std::string folder = owningFolder(given);
    if (!identityOf(folder).empty()) return true;
    std::string seen;
    const IdentityFile file = readIdentity(folder, seen);
    // The file lost, emptied or unreadable: the identity the folder's
    // archives hold is the folder's. When none holds one (a new folder, a
    // folder of before the identity, or one whose archives all are of
    // before it), never a new identity while a journal of an unknown one
    // is there (it may be the folder's own, its file lost), nor over a
    // file this user cannot read.
    const std::string held = heldByArchives(folder);
    if (held.empty() && (file == IdentityFile::Unreadable || unknownJournals(folder))) return false;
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
    // The archives' identity put back in the file (not over one this user
    // only cannot read: other workstations may read it).
    if (!held.empty()) {
        if (file != IdentityFile::Unreadable) writeIdentity(folder, held, file == IdentityFile::NotIdentity);
        std::string now;
        if (readIdentity(folder, now) != IdentityFile::Valid) {
            std::lock_guard<std::mutex> lock(gIdentityMutex);
            gIdentities[folder] = held;
        }
        return !identityOf(folder).empty();
    }
    // The identity drawn and put in place whole, or the one another
    // workstation put there first.
    writeIdentity(folder, drawIdentity(), file == IdentityFile::NotIdentity);
    return !identityOf(folder).empty();
}

// Registers the layer once; false when SQLite has no VFS to lay it on.
bool registerVfs()
{
    static const bool done = [] {
        pageCacheInLargePages();
        gRealVfs = sqlite3_vfs_find(nullptr);
        if (!gRealVfs || gRealVfs->iVersion < 2) return false;
        if (const char* crash = std::getenv("ZEPLANO_VMX_CRASH_AT_SYNC")) gCrashAt = std::atoi(crash);
        if (const char* stop = std::getenv("ZEPLANO_VMX_STOP_AT_SYNC")) gStopAt = std::atoi(stop);
        if (gRealVfs->iVersion >= 3 && gRealVfs->xGetSystemCall && gRealVfs->xSetSystemCall) {
            gSystemOpen = gRealVfs->xGetSystemCall(gRealVfs, "open");
            if (!gSystemOpen ||
                gRealVfs->xSetSystemCall(gRealVfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(openNoLink)) !=
                    SQLITE_OK)
                gSystemOpen = nullptr;
        }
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
    if (gCrashAt > 0 || gStopAt > 0) {
        const int n = ++gSyncs;
        if (n == gCrashAt) ::kill(::getpid(), SIGKILL);
        if (n == gStopAt) ::raise(SIGSTOP);
    }
}

void crashAtSync(int n, bool stop)
{
    registerVfs();
    gSyncs = 0;
    gCrashAt = stop ? 0 : n;
    gStopAt = stop ? n : 0;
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
