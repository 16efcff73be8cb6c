// The record store on SQLite 3.
//
// Files. An archive "name" is three files:
//   name.ISM  the SQLite database: table vmx_meta (magic, format version, key
//             length, flags, layout string) and table records (primary key,
//             the record as one compact blob, one column per secondary index
//             holding the index key), WITHOUT ROWID, clustered on the primary
//             key, with one SQLite index (kN, pk) per secondary index;
//   name.ISD  the lock file: record locks are open-file-description locks
//             (fcntl F_OFD_SETLK) on one byte of it, chosen by a hash of the
//             primary key; the kernel (or the NFS lock manager) drops them
//             when the holding process ends;
//   name.ISF  a marker text ("ZEPLANO VMX ARCHIVE 1").
// Names are matched without regard to letter case (an archive created as
// "kra" opens as "Kra"), folders included.
//
// Journal and durability. The data folder may be on a network file system
// shared by several workstations, so the database uses SQLite's rollback
// journal (journal_mode TRUNCATE: the journal file is emptied instead of
// deleted after each commit), never WAL (whose shared memory index does not
// work across machines), with synchronous FULL: a commit returns only after
// the journal and the database are on the disk, so a committed write
// survives a crash of the program, of the system and a power cut, and a cut
// in the middle of a commit is rolled back from the journal by the next
// process that opens the archive. Outside a group every VmxPut and VmxDelete
// is one such transaction, committed before the call returns and seen at
// once by every other process; bulk work goes through groups instead of one
// commit per row. With every commit synced, VmxFlush and VmxClose have
// nothing left to force to the disk. Every file is opened through the
// store's own file layer (VmxFiles.cpp), which names the shared folder's
// files alike on every workstation and keeps each journal under a name
// that carries its archive's identity (its folder's, kept inside the
// archive as well); the backup (VmxReadHold) and the
// index rebuild (VmxRebuild) open the archives through it too, so a commit
// a crash left half-done is rolled back the same way whoever meets it.
//
// Groups (VmxGroupBegin/Commit/Rollback, the record layer's
// GruppoScritture). A group belongs to the thread that opened it. Its
// archives are databases of one SQLite connection (see "The group of writes
// of a thread" below): the first archive it takes is the connection's main
// database, the others are attached to it, and the group's COMMIT is one
// atomic commit across all of their files (SQLite's super-journal, named in
// every archive's journal): after a crash or a power cut at any instant,
// each group's writes are in all of its archives or in none, whichever
// process opens them next. The archive's write lock is taken when the group
// first writes it, or before, through VmxGroupTake, when the group is about
// to read a record it will change (so no other workstation changes it in
// between: an update is never lost). Reads through any handle of an archive
// the group holds go through the group's connection, so they see the
// group's own uncommitted writes (a scan's read-ahead is dropped at every
// write and at a rollback); other processes see the archives as they were
// until the commit.
//
// Two workstations cannot wait for each other for ever. A group holds the
// write locks of its archives until it ends. VmxGroupTake takes a set of
// archives in one order (by path) for every process, so groups that take
// their archives that way never wait in a cycle. Every wait is bounded
// (kLockWaitMs, about 10 s): the first archive a group takes waits that
// long for another process's lock; an archive taken on a first write while
// the group holds others waits a few seconds only (kGroupWaitMs to twice
// that, drawn at random so that of two groups waiting for each other one
// gives up first). A wait that runs out rolls the whole group back (every
// archive it touched is left as before, its locks released so the other
// group goes on) and the group answers 85, which the caller reports through
// Errore_archivi ("in uso da un'altra postazione"); the user repeats the
// operation. The commit's own wait for readers to finish is bounded by the
// same time (readers hold a file only for one statement). Record locks
// (VmxLock) never wait: they answer 84 at once, and the caller decides how
// long to ask again (the counters, about 10 s).
//
// Counters. The counters' archive is marked with VmxOutsideGroups: its
// writes never join a group and commit at once, under the counter's record
// lock, so no workstation can read a counter value raised by a group that is
// not committed yet, two workstations never take the same number, and a
// group rolled back only leaves a gap in the numbering. An operation takes
// its numbers before its first write and holds a counter's lock only while
// it takes them. The numbers and the rows written with them are under one
// hold of the period: the hold a counter's lock takes is kept by
// the thread when the lock is let go, and handed to its next group (kept
// until that group commits or rolls back) or let go after its next write
// outside a group, or when the program waits for the user
// (VmxEndNumbering); a command that replaces or deletes the period's
// archives cannot come in between and give back counters behind the rows.
//
// Archives kept open across an operation of another workstation (the
// counters, the registry). Their file may be replaced (a restore) or
// deleted (the deletion of the period) while they are open: a record lock
// holds the archive's period while it is held, so it is taken on the file
// now in place, after an operation under way has moved every file, and no
// operation moves the file while it is held; a read by key that finds the
// file changed looks at it again under the period's hold the same way. A
// file deleted answers 13 with the cause Deleted, as a write does.
//
// Damage. Every record is stored with a CRC-32 of its values (VmxDetail):
// a record whose bytes changed on the disk (a damaged page, a foreign
// write) reads as status 14, never as a good record.
//
// Connections, handles and positions. Within a process all handles of one
// archive file share one SQLite connection (and so see each other's writes at
// once); a handle is a position on it: before the first record (VmxBOF, a
// fresh handle), on a record (index key, primary key), after a key that a
// mode 0/1 read did not find, or past the end. Reads are keyset queries
// "WHERE (k, pk) > (?, ?) ORDER BY k, pk" on prepared statements, so deleting
// or rewriting the record just read leaves the scan in place. Equal index keys
// follow one another in primary-key order; keys compare by byte.
//
// Read-ahead. Consecutive reads in mode 2 (or 4) on one handle fetch the
// following records in growing batches (up to 256) and serve them from the
// handle. A batch is dropped as soon as anything is written to the archive
// in this process, the handle is repositioned, or it is more than 50 ms old;
// so a scan sees this process's writes at once and another process's writes
// at most 50 ms late, as if it had read those records that much earlier.
// Reads by key (modes 0 and 1: the counters) always ask the database.
//
// Decisions the contract leaves open:
// - VmxCreate on an archive that exists recreates it empty, with the new key
//   length and layout, in one transaction inside the existing database (so
//   other connections stay valid); if the existing .ISM is not an archive of
//   ours (damaged or foreign) it is left untouched and the status is 14. A new
//   archive is built under a temporary name and linked into place, so a crash
//   never leaves a half-made archive; where the file system has no hard
//   links, the name is first taken with an exclusive empty file that a rename
//   then replaces, so another process's archive is never replaced. The
//   temporary files of a creation that a crash interrupted are removed at the
//   next creation in the folder and when archives of the folder are opened.
// - Record locks belong to the process ("the workstation"): two handles of one
//   process do not exclude each other (the program runs on one thread and
//   would wait for itself forever); a lock taken through two handles is held
//   until both release it. VmxLock answers 84 at once while another process
//   holds the lock; VmxUnlock of a lock not held answers 0.
// - "X" indexes do not refuse equal keys (the program checks the texts that
//   such indexes hold before writing them): "X" is the same as "x".
// - Keys are cut to the key length in characters (a UTF-8 sequence is never
//   split). Texts have no length limit of their own.
// - After a mode 2 read has answered 1 (past the end), a mode 4 read returns
//   the last record; after a mode 4 read has answered 1, a mode 2 read returns
//   the first. A mode 2 or 4 read on another index than the handle's position
//   continues from the same record in the new index.
// - VmxKill of an archive that this process has open closes it: its handles
//   answer 13 from then on (VmxClose still releases them).
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxFiles.h"
#include "platform/vmx/VmxOperazione.h"
#include "platform/BloccoFile.h"
#include "platform/FileSpeciali.h"
#include "platform/PermessiCartella.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <csignal>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

namespace vmx {

using detail::cutKey;
using detail::kVfsName;
using detail::registerVfs;
using detail::statusFromErrno;
using detail::statusFromSqlite;

static int16_t openStoreArchive(const std::string& ismFile, sqlite3*& db);

namespace {

constexpr const char* kMagic = "ZEPLANO-VMX";
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = kLockWaitMs;
// Wait for an archive's write lock while a group holds others: between
// kGroupWaitMs and twice as long, drawn at random, so that of two groups
// waiting for each other one gives up first and the other goes on.
constexpr int kGroupWaitMs = 2500;
constexpr const char* kIsfText = "ZEPLANO VMX ARCHIVE 1\n";
constexpr auto kAheadValidity = std::chrono::milliseconds(50);
constexpr int kAheadFirst = 1;
constexpr int kAheadMax = 256;
constexpr std::size_t kAheadMaxBytes = 1u << 20;

// The status of an SQLite failure on a connection. The errno that SQLite
// keeps for the connection may have been overwritten by the rollback after a
// failed write; the database file's own last errno is asked then.
// A write refused by the file's permissions or a read-only mount is noted
// with the archive's file (VmxLastFailure).
int16_t statusOf(sqlite3* db, int rc)
{
    int sys = db ? sqlite3_system_errno(db) : 0;
    if (db && sys == 0 && (rc & 0xff) == SQLITE_IOERR) {
        int last = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &last) == SQLITE_OK) sys = last;
    }
    const int16_t st = statusFromSqlite(rc, sys);
    if (st != kOk) {
        // A journal planted as a link, refused by the file layer.
        VmxCause refused = VmxCause::Link;
        const std::string link = detail::takeRefusedLink(&refused);
        // A folder where a database of the connection, or its journal, should be.
        std::string cartella;
        for (int i = 0; db && link.empty() && cartella.empty(); ++i) {
            const char* schema = sqlite3_db_name(db, i);
            if (!schema) break;
            const char* name = sqlite3_db_filename(db, schema);
            if (name && *name) cartella = detail::notAFile(detail::localPath(name));
        }
        if (!link.empty()) {
            detail::noteFailure(refused, link);
        } else if (!cartella.empty()) {
            detail::noteFailure(VmxCause::NotAFile, cartella);
            return kDiskError;
        } else {
            // The archive of the connection (a group's has several) whose
            // file, or journal, this user may not write. SQLite opens a
            // journal it may not write for reading only, and its write then
            // fails as on a descriptor not open for writing.
            const bool permessi = detail::sqliteNotWritable(rc, sys);
            const bool soloLettura = (rc & 0xff) == SQLITE_IOERR && sys == EBADF;
            std::string file = db && permessi ? detail::localPath(sqlite3_db_filename(db, "main")) : std::string();
            for (int i = 0; db && (permessi || soloLettura); ++i) {
                const char* schema = sqlite3_db_name(db, i);
                if (!schema) break;
                const char* name = sqlite3_db_filename(db, schema);
                if (!name || !*name) continue;
                const std::string path = detail::localPath(name);
                if (!detail::fileNotWritable(path).empty()) {
                    file = path;
                    break;
                }
            }
            detail::noteFailure(permessi || !file.empty() ? VmxCause::NotWritable : VmxCause::None, file);
        }
    }
    return st;
}

// Read statements of one index.
enum ReadQuery { QEqual, QFirst, QNext, QAfter, QLast, QPrev, QUpTo, QCount };

// The prepared statements of an archive on one connection: its own, or the
// connection of the group it is in.
struct Statements {
    std::vector<std::array<sqlite3_stmt*, QCount>> reads; // [index][query]
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* updateData = nullptr; // the record only, no index key
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* byKey = nullptr;
    sqlite3_stmt* fromKey = nullptr; // a record and those after it, for field rewrites
    sqlite3_stmt* take = nullptr; // takes the archive's write lock in a group
    sqlite3_stmt* begin = nullptr; // a scan's read transaction (VmxScan)
    sqlite3_stmt* commit = nullptr;

    void finalize()
    {
        for (auto& qs : reads)
            for (sqlite3_stmt*& s : qs) {
                sqlite3_finalize(s);
                s = nullptr;
            }
        reads.clear();
        for (sqlite3_stmt** s :
             {&insert, &update, &upsert, &updateData, &remove, &byKey, &fromKey, &take, &begin, &commit}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }
};

const std::string kMainSchema = "main";

struct Archive {
    std::string ism;     // path of the database as it exists on disk
    dev_t dev = 0;
    ino_t ino = 0;
    sqlite3* db = nullptr;
    int lockFd = -1;
    std::string isd;   // the lock file
    int lockError = 0; // why it could not be opened for writing
    bool classicLocks = false; // the file system refused OFD locks
    int keyLength = 0;
    int flags = 0;
    Layout layout;
    Statements own;              // on db
    Statements grp;              // on gdb, while a group has the archive
    sqlite3* gdb = nullptr;      // the group's connection holding the archive
    std::string schema;          // the archive's name on gdb ("main", "g1", ...)
    sqlite3* cachedIn = nullptr; // the group connection grp was prepared on
    int handles = 0;
    bool dirty = false;  // written since the last fsync
    bool inTx = false;   // a group of txThread has a transaction open on it
    std::thread::id txThread;
    bool outsideGroups = false; // the counters: every write commits at once
    bool killed = false; // deleted by VmxKill while open
    bool scanTx = false; // a VmxScan's read transaction is open on db
    // When a read last looked whether its file was replaced.
    std::chrono::steady_clock::time_point renewChecked;
    // Its period's place in the holds' file of its folder (-1: none).
    std::string holdFolder;
    long holdPlace = -1;
    uint64_t generation = 0; // counts the writes made in this process
    std::map<std::string, std::set<int32_t>> lockHolders; // key -> handles
    std::set<std::string> heldKeys; // locked keys holding the period (one hold each)
    std::map<int64_t, int> lockedBytes; // lock-file byte -> keys holding it
    std::string blob; // encoding buffer
    std::string stored; // a record read back to be rewritten
    // The records read with the last one a field rewrite read inside a
    // group (key, stored bytes), in key order, from `rewriteNext` on: good
    // while `generation` is `rewriteGeneration` (nothing else written since,
    // the same group).
    std::vector<std::pair<std::string, std::string>> rewriteAhead;
    std::size_t rewriteNext = 0;
    uint64_t rewriteGeneration = UINT64_MAX;

    ~Archive() { close(); }

    // The connection and statements that reads and writes use now: the
    // group's while a group holds the archive (so its reads see the
    // group's own writes), the archive's own otherwise.
    sqlite3* conn() const { return gdb ? gdb : db; }
    Statements& st() { return gdb ? grp : own; }
    const std::string& sch() const { return gdb ? schema : kMainSchema; }

    void finalizeStatements()
    {
        own.finalize();
        grp.finalize();
        cachedIn = nullptr;
    }

    void close()
    {
        finalizeStatements();
        if (db) sqlite3_close(db);
        db = nullptr;
        scanTx = false;
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
        lockHolders.clear();
        lockedBytes.clear();
        for (std::size_t n = heldKeys.size(); n > 0; --n) detail::lasciaGestione(holdFolder, holdPlace);
        heldKeys.clear();
    }

    int16_t status(int rc) const { return statusOf(conn(), rc); }
};

enum class Pos { Bof, At, After, Eof };

// A record fetched ahead: its index key, primary key and blob, as ranges of
// the handle's arena.
struct AheadRow {
    std::size_t key, keyLen, pk, pkLen, data, dataLen;
};

// The bytes of the records fetched ahead: grown as a batch is read, never
// cleared byte by byte.
class Arena {
public:
    // Room for n more bytes at the end, taken; the bytes are the caller's
    // to fill.
    char* take(std::size_t n)
    {
        if (cap_ - size_ < n) {
            const std::size_t cap = std::max(size_ + n, cap_ * 2);
            std::unique_ptr<char[]> grown(new char[cap]);
            if (size_) std::memcpy(grown.get(), bytes_.get(), size_);
            bytes_ = std::move(grown);
            cap_ = cap;
        }
        char* at = bytes_.get() + size_;
        size_ += n;
        return at;
    }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }
    // The bytes handed to a scan's rows, in exchange for the room those
    // held (empty).
    void handOver(ScanRows& rows)
    {
        std::swap(bytes_, rows.bytes);
        std::swap(cap_, rows.capacity);
        size_ = 0;
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0, cap_ = 0;
};

struct Handle {
    std::shared_ptr<Archive> ar;
    int index = 0;
    Pos kind = Pos::Bof;
    // At: the record; After: the key searched. A record delivered from the
    // read-ahead leaves them to its row there (`atRow`) until they are
    // needed: settle() gives them.
    std::string key, pk;
    std::size_t atRow = SIZE_MAX;
    // Read-ahead of the records that follow the position.
    std::vector<AheadRow> ahead;
    Arena arena;
    std::size_t next = 0;
    int aheadDir = 0;
    int aheadIndex = 0;
    uint64_t aheadGeneration = 0;
    std::chrono::steady_clock::time_point aheadTime;
    int batch = kAheadFirst;
    Record scratch;
    std::size_t leading = SIZE_MAX; // values decoded by the read under way

    // The position's keys out of the read-ahead, before it goes.
    void settle()
    {
        if (atRow == SIZE_MAX) return;
        const AheadRow& r = ahead[atRow];
        key.assign(arena.data() + r.key, r.keyLen);
        pk.assign(arena.data() + r.pk, r.pkLen);
        atRow = SIZE_MAX;
    }

    // Empties the read-ahead, keeping the position.
    void emptyAhead()
    {
        settle();
        ahead.clear();
        arena.clear();
        next = 0;
        aheadDir = 0;
    }

    // Forgets the read-ahead; the next batch starts small again.
    void dropAhead()
    {
        emptyAhead();
        batch = kAheadFirst;
    }
};

std::mutex gMutex;
std::map<std::pair<dev_t, ino_t>, std::shared_ptr<Archive>> gArchives;
std::map<int32_t, Handle> gHandles;
int32_t gNextHandle = 1;

// The handle found last: every read of a scan asks for the same one. A
// handle stays where it is in gHandles until it is closed.
int32_t gFoundId = 0;
Handle* gFound = nullptr;

Handle* findHandle(int32_t h)
{
    if (gFound && gFoundId == h) return gFound;
    auto it = gHandles.find(h);
    if (it == gHandles.end()) return nullptr;
    gFoundId = h;
    gFound = &it->second;
    return gFound;
}

std::string columnName(int index) { return index == 0 ? "pk" : "k" + std::to_string(index); }

std::string readSql(const std::string& schema, int index, ReadQuery q)
{
    const std::string k = columnName(index);
    // The index key of index 0 is the primary key: not taken twice.
    const std::string sel = "SELECT " + (index == 0 ? std::string("NULL") : k) + ", pk, data FROM " + schema + ".records ";
    const std::string asc = index == 0 ? " ORDER BY pk" : " ORDER BY " + k + ", pk";
    const std::string desc = index == 0 ? " ORDER BY pk DESC" : " ORDER BY " + k + " DESC, pk DESC";
    // Every query but QEqual binds ?1 (index key), ?2 (primary key) and ?3
    // (batch size); a parameter that a query does not use is still bindable
    // since a higher one appears.
    switch (q) {
    case QEqual: return sel + "WHERE " + k + " = ?1 ORDER BY pk LIMIT 1";
    case QFirst: return sel + asc + " LIMIT ?3";
    case QNext:
        return sel + (index == 0 ? "WHERE pk > ?2" : "WHERE (" + k + ", pk) > (?1, ?2)") + asc + " LIMIT ?3";
    case QAfter: return sel + "WHERE " + k + " > ?1" + asc + " LIMIT ?3";
    case QLast: return sel + desc + " LIMIT ?3";
    case QPrev:
        return sel + (index == 0 ? "WHERE pk < ?2" : "WHERE (" + k + ", pk) < (?1, ?2)") + desc + " LIMIT ?3";
    case QUpTo: return sel + "WHERE " + k + " <= ?1" + desc + " LIMIT ?3";
    case QCount: break;
    }
    return {};
}

int16_t prepare(Archive& a, sqlite3_stmt*& s, const std::string& sql)
{
    if (s) return kOk;
    int rc = sqlite3_prepare_v3(a.conn(), sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        s = nullptr;
        return a.status(rc);
    }
    return kOk;
}

// The same, with the text of the statement made only when it is not
// prepared yet (the statements of every row's read and write).
template <class F>
    requires std::is_invocable_r_v<std::string, F>
int16_t prepare(Archive& a, sqlite3_stmt*& s, F&& sql)
{
    return s ? kOk : prepare(a, s, std::string(sql()));
}

int16_t readStatement(Archive& a, int index, ReadQuery q, sqlite3_stmt*& out)
{
    Statements& all = a.st();
    if (all.reads.empty()) {
        std::array<sqlite3_stmt*, QCount> none{};
        all.reads.assign(a.layout.indexes.size() + 1, none);
    }
    sqlite3_stmt*& s = all.reads[static_cast<std::size_t>(index)][q];
    // Its text is made only the first time: a read by key asks for its
    // statement at every call.
    int16_t st = s ? kOk : prepare(a, s, readSql(a.sch(), index, q));
    out = s;
    return st;
}

// Column lists "k1, k2" and parameters "?3, ?4" of the secondary indexes.
std::string keyColumns(const Layout& l, const char* prefix)
{
    std::string s;
    for (std::size_t i = 1; i <= l.indexes.size(); ++i) s += std::string(", ") + prefix + std::to_string(i);
    return s;
}
std::string keyParams(const Layout& l)
{
    std::string s;
    for (std::size_t i = 1; i <= l.indexes.size(); ++i) s += ", ?" + std::to_string(i + 2);
    return s;
}

int16_t writeStatement(Archive& a, int mode, sqlite3_stmt*& out)
{
    const Layout& l = a.layout;
    Statements& all = a.st();
    // Each statement's text is made only the first time: a run of inserts
    // asks for its statement at every row.
    sqlite3_stmt* pronta = mode == 1 ? all.insert : mode == 2 ? all.update : all.upsert;
    if (pronta) {
        out = pronta;
        return kOk;
    }
    const std::string records = a.sch() + ".records";
    if (mode == 1) {
        int16_t st = prepare(a, all.insert,
                             "INSERT INTO " + records + "(pk, data" + keyColumns(l, "k") + ") VALUES(?1, ?2" +
                                 keyParams(l) + ")");
        out = all.insert;
        return st;
    }
    if (mode == 2) {
        std::string set = "data = ?2";
        for (std::size_t i = 1; i <= l.indexes.size(); ++i)
            set += ", k" + std::to_string(i) + " = ?" + std::to_string(i + 2);
        int16_t st = prepare(a, all.update, "UPDATE " + records + " SET " + set + " WHERE pk = ?1");
        out = all.update;
        return st;
    }
    std::string set = "data = excluded.data";
    for (std::size_t i = 1; i <= l.indexes.size(); ++i)
        set += ", k" + std::to_string(i) + " = excluded.k" + std::to_string(i);
    int16_t st = prepare(a, all.upsert,
                         "INSERT INTO " + records + "(pk, data" + keyColumns(l, "k") + ") VALUES(?1, ?2" +
                             keyParams(l) + ") ON CONFLICT(pk) DO UPDATE SET " + set);
    out = all.upsert;
    return st;
}

struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() { sqlite3_reset(s); }
};

void bindText(sqlite3_stmt* s, int i, std::string_view t)
{
    sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
}

int16_t execSql(sqlite3* db, const char* sql)
{
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? kOk : statusOf(db, rc);
}

// Runs a PRAGMA that answers with a row (journal_mode).
int16_t pragmaWithRow(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        do rc = sqlite3_step(s);
        while (rc == SQLITE_ROW);
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE || rc == SQLITE_OK ? kOk : statusOf(db, rc);
}

int16_t openDatabase(const std::string& path, bool create, sqlite3*& db)
{
    db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // The journals carry the identity of their archive, or of its folder for
    // an archive made before the archives kept it (VmxFiles.cpp): a journal
    // that might be the archive's own under a folder's identity that is not
    // known any more refuses the archive.
    if (registerVfs()) {
        const std::size_t slash = path.find_last_of('/');
        detail::folderIdentity(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
        if (!create)
            if (int16_t st = detail::checkJournals(path)) return st;
    }
    errno = 0;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, registerVfs() ? kVfsName : nullptr);
    if (rc != SQLITE_OK) {
        int sys = db ? sqlite3_system_errno(db) : errno;
        int16_t st = statusFromSqlite(rc, sys);
        if (rc == SQLITE_NOMEM) st = kOutOfMemory;
        VmxCause refused = VmxCause::Link;
        if (const std::string link = detail::takeRefusedLink(&refused); !link.empty()) {
            // The database or its journal is a link: not opened.
            detail::noteFailure(refused, link);
            st = kDiskError;
        } else if (const std::string cartella = detail::notAFile(path); !cartella.empty()) {
            detail::noteFailure(VmxCause::NotAFile, cartella);
            st = kDiskError;
        } else {
            detail::noteFailure(detail::sqliteNotWritable(rc, sys) ? VmxCause::NotWritable : VmxCause::None, path);
        }
        sqlite3_close(db);
        db = nullptr;
        return st;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return kOk;
}

// The page cache of a connection: room for the pages that reads by key
// come back to (32 MB). It stays that size during whole scans too: made
// smaller while an archive is scanned, it dropped the pages that the next
// reads by key, or the next scan, came back to.
constexpr const char* kCacheKeys = "PRAGMA cache_size=-32768";
// The batch of read-ahead from which a read in order is a whole scan.
constexpr int kScanBatch = 64;

int16_t configure(sqlite3* db)
{
    int16_t st = pragmaWithRow(db, "PRAGMA journal_mode=TRUNCATE");
    if (st == kOk)
        st = execSql(db, (std::string("PRAGMA synchronous=FULL; ") + kCacheKeys + "; PRAGMA trusted_schema=OFF").c_str());
    return st;
}

// Reads and checks the archive's description; 14 for anything that is not
// an archive of ours. The layout as written goes into `text` when given.
int16_t readMeta(sqlite3* db, int& keyLength, int& flags, Layout& layout, std::string* text = nullptr)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT magic, version, keylen, flags, layout FROM vmx_meta WHERE id = 1", -1, &s,
                                nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        int16_t st = statusOf(db, rc);
        return st == kOk || st == kMissing ? kDiskError : st;
    }
    rc = sqlite3_step(s);
    int16_t st = kDiskError;
    if (rc == SQLITE_ROW) {
        const unsigned char* magic = sqlite3_column_text(s, 0);
        const unsigned char* lay = sqlite3_column_text(s, 4);
        int version = sqlite3_column_int(s, 1);
        keyLength = sqlite3_column_int(s, 2);
        flags = sqlite3_column_int(s, 3);
        if (magic && lay && std::strcmp(reinterpret_cast<const char*>(magic), kMagic) == 0 &&
            version == kFormatVersion && keyLength > 0 &&
            parseLayout(reinterpret_cast<const char*>(lay), layout)) {
            st = kOk;
            if (text) *text = reinterpret_cast<const char*>(lay);
        }
    } else if (rc != SQLITE_DONE) {
        st = statusOf(db, rc);
        if (st == kOk || st == kMissing) st = kDiskError;
    }
    sqlite3_finalize(s);
    return st;
}

// The statements that make an empty archive (inside a transaction); false
// when the description row could not be made (out of memory), since an
// archive without it would not open.
// `schema` names the database on its connection ("main", or an archive
// attached to a group's connection).
bool schemaSql(int keyLength, int flags, const std::string& layoutText, const Layout& layout, std::string& sql,
               const std::string& schema = kMainSchema)
{
    const std::string in = schema + ".";
    char* meta = sqlite3_mprintf("INSERT INTO %svmx_meta VALUES(1, %Q, %d, %d, %d, %Q);", in.c_str(), kMagic,
                                 kFormatVersion, keyLength, flags, layoutText.c_str());
    if (!meta) return false;
    sql = "CREATE TABLE " + in + "vmx_meta(id INTEGER PRIMARY KEY, magic TEXT NOT NULL, version INTEGER NOT NULL,"
          " keylen INTEGER NOT NULL, flags INTEGER NOT NULL, layout TEXT NOT NULL);";
    sql += meta;
    sqlite3_free(meta);
    sql += "CREATE TABLE " + in + "records(pk TEXT NOT NULL PRIMARY KEY, data BLOB NOT NULL";
    for (std::size_t i = 1; i <= layout.indexes.size(); ++i) sql += ", k" + std::to_string(i) + " TEXT NOT NULL";
    sql += ") WITHOUT ROWID;";
    for (std::size_t i = 1; i <= layout.indexes.size(); ++i) {
        std::string n = std::to_string(i);
        sql += "CREATE INDEX " + in + "records_k" + n + " ON records(k" + n + ", pk);";
    }
    return true;
}

std::string withoutExtension(const std::string& path)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// Forces a file (or, with O_DIRECTORY, a folder's entries) to the disk; the
// status of the failure. A folder whose file system cannot sync folders
// (EINVAL and the like on some shares) counts as synced.
int16_t fsyncPath(const std::string& path, int flags)
{
    const bool folder = (flags & O_DIRECTORY) != 0;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return folder ? kOk : statusFromErrno(errno);
    int16_t st = kOk;
    if (::fsync(fd) != 0) {
        int err = errno;
        if (!(folder && (err == EINVAL || err == EROFS || err == EBADF || err == ENOTSUP)))
            st = statusFromErrno(err);
    }
    if (::close(fd) != 0 && st == kOk && errno != EINTR) st = statusFromErrno(errno);
    return st;
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of a buffer to a file descriptor; false with errno set.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The files of an archive that this user made before they took their
// folder's permissions (for this user alone, under a restrictive umask)
// are given them when he opens it: the other users of the folder may
// write them from then on. Another user's files, and files with other
// names as well (a hard link planted at the name), are left as they are;
// the file is changed as it was looked at, never by its name again. It is
// reached by a path-only descriptor: closing an ordinary one would drop the
// locks SQLite holds on the database in this process.
void shareWithFolder(const std::string& ismPath)
{
    const int mode = zp::ModoPerLaCartella(directoryOf(ismPath));
    if (mode < 0) return;
    const std::string base = withoutExtension(ismPath);
    for (const std::string& file :
         {ismPath, base + ".ISD", base + ".ISF", detail::journalFile(ismPath)}) {
        const int fd = ::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat sb;
        if (::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_uid == ::geteuid() && sb.st_nlink == 1 &&
            (sb.st_mode & 07777) != static_cast<mode_t>(mode))
            (void)::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), static_cast<mode_t>(mode));
        ::close(fd);
    }
}

// Makes the .ISD and .ISF files of an archive when missing; never truncates.
// Returns the status of a failure (a marker that could not be written whole
// is removed again); opening an archive in a read-only folder ignores it.
// `isd` receives the lock file's path: as found (in any letter case), or
// beside the database.
int16_t ensureSideFiles(const std::string& name, const std::string& ismPath, std::string* isd = nullptr)
{
    const std::string base = withoutExtension(ismPath);
    int16_t st = kOk;
    const std::optional<std::string> found = detail::findPathNoCase(name + ".ISD");
    if (isd) *isd = found.value_or(base + ".ISD");
    if (!found) {
        int fd = zp::ApriComeLaCartella(base + ".ISD", O_RDWR | O_CREAT | O_EXCL);
        if (fd >= 0) ::close(fd);
        else if (errno != EEXIST) st = statusFromErrno(errno);
    }
    if (!detail::findPathNoCase(name + ".ISF")) {
        const std::string isf = base + ".ISF";
        int fd = zp::ApriComeLaCartella(isf, O_WRONLY | O_CREAT | O_EXCL);
        if (fd >= 0) {
            bool ok = writeAll(fd, kIsfText, std::strlen(kIsfText));
            int err = errno;
            if (::close(fd) != 0 && ok) {
                ok = false;
                err = errno;
            }
            if (!ok) {
                ::unlink(isf.c_str());
                if (st == kOk) st = statusFromErrno(err);
            }
        } else if (errno != EEXIST && st == kOk) {
            st = statusFromErrno(errno);
        }
    }
    return st;
}

// This machine's name, as it appears in the temporary files of a creation.
const std::string& hostName()
{
    static const std::string name = [] {
        char b[256] = {};
        if (::gethostname(b, sizeof b - 1) != 0 || !b[0]) return std::string("host");
        std::string n(b);
        for (char& c : n)
            if (c == '.' || c == '/') c = '_';
        return n;
    }();
    return name;
}

// The byte of a creation's temporary file that the creating process keeps
// locked (an open-file-description lock, dropped by the system when the
// process ends) from the moment the file is made until it is in place:
// outside the bytes SQLite locks.
constexpr off_t kCreatingByte = 0;

// Removes the temporary files that creations interrupted by a crash left in
// a folder: ".<archive>.ISM.<machine>.<process>.<n>.tmp" (older ones lack the
// machine). A creation keeps its file locked while it runs, so a file
// locked is never removed, wherever its creation runs (two machines may
// have one name: a cloned machine, whose processes this one cannot see).
// One whose lock is free and that holds something (a creation that died
// after it began writing) is removed at once when it is of this machine's
// name and its process is gone here; any other once it is ten minutes old
// (a creation takes milliseconds), so a creation of a workstation whose
// locks this one cannot see is never disturbed either.
void removeLeftovers(const std::string& dir)
{
    const std::string prefix = dir == "/" ? "/" : dir + "/";
    const time_t now = ::time(nullptr);
    std::vector<std::string> doomed;
    for (const std::string& n : detail::nomiCartella(dir, ".", [](const std::string& n) {
             return n.size() >= 10 && n.compare(n.size() - 4, 4, ".tmp") == 0 && n.find(".ISM.") != std::string::npos;
         })) {
        // ".<leaf>.ISM.<rest>.tmp"
        std::size_t ism = n.find(".ISM.");
        std::string rest = n.substr(ism + 5, n.size() - 4 - (ism + 5)); // [<machine>.]<process>.<n>
        std::size_t last = rest.find_last_of('.');
        if (last == std::string::npos) continue;
        std::string head = rest.substr(0, last);
        std::size_t dot = head.find_last_of('.');
        std::string machine = dot == std::string::npos ? std::string() : head.substr(0, dot);
        std::string pidText = dot == std::string::npos ? head : head.substr(dot + 1);
        char* end = nullptr;
        long pid = std::strtol(pidText.c_str(), &end, 10);
        if (pidText.empty() || *end || pid <= 0) continue;
        struct stat sb;
        if (::lstat((prefix + n).c_str(), &sb) != 0) continue;
        const zp::StatoBlocco lock = zp::BloccoAltrui(prefix + n, kCreatingByte, 1);
        if (lock == zp::StatoBlocco::Tenuto) continue; // a creation running, here or elsewhere
        bool gone = now - sb.st_mtime > 600;
        if (!gone && lock == zp::StatoBlocco::Libero && sb.st_size > 0 &&
            (machine.empty() || machine == hostName()) && pid != ::getpid())
            gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (gone) doomed.push_back(n);
    }
    if (doomed.empty()) return;
    // Removed inside the folder as it was opened (a link at a name is
    // removed as a link).
    const zp::CartellaAperta folder(dir, dir);
    for (const auto& n : doomed) folder.RimuoviFile(n);
}

// Removes leftovers at most once every few seconds per folder when archives
// are opened (a creation always looks).
void removeLeftoversOnOpen(const std::string& dir)
{
    static std::map<std::string, std::chrono::steady_clock::time_point> lastLook;
    auto now = std::chrono::steady_clock::now();
    auto it = lastLook.find(dir);
    if (it != lastLook.end() && now - it->second < std::chrono::seconds(5)) return;
    lastLook[dir] = now;
    removeLeftovers(dir);
}

// Empties an archive of ours in one transaction, with a new key length and
// layout.
// Inside a group's transaction on the archive the change joins the group.
int16_t recreate(sqlite3* db, int keyLength, int flags, const std::string& layoutText, const Layout& layout,
                 bool inGroup = false, const std::string& name = kMainSchema)
{
    std::string schema;
    if (!schemaSql(keyLength, flags, layoutText, layout, schema, name)) return kOutOfMemory;
    if (inGroup)
        return execSql(db, ("DROP TABLE IF EXISTS " + name + ".records; DROP TABLE " + name + ".vmx_meta;" + schema)
                               .c_str());
    int16_t st = execSql(db, "BEGIN IMMEDIATE");
    if (st != kOk) return st;
    // Drop the records table and its indexes, then make them anew.
    std::string sql = "DROP TABLE IF EXISTS records; DROP TABLE vmx_meta;" + schema + "COMMIT;";
    st = execSql(db, sql.c_str());
    if (st != kOk) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return st;
}

// Builds a new archive database at path (which does not exist yet) under a
// temporary name and links it into place.
int16_t createNew(const std::string& ismPath, int keyLength, int flags, const std::string& layoutText,
                  const Layout& layout, bool& raced)
{
    raced = false;
    static int counter = 0;
    const std::string dir = directoryOf(ismPath);
    const std::string leaf = ismPath.substr(ismPath.find_last_of('/') + 1);
    removeLeftovers(dir);
    const std::string tmp = (dir == "/" ? "" : dir) + "/." + leaf + "." + hostName() + "." +
                            std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
    ::unlink(tmp.c_str());
    // Made first with what its folder gives its users, whatever the umask
    // (every user of a shared folder writes it); SQLite keeps it, and gives
    // it to the archive's journal. Locked until it is in place (see
    // removeLeftovers): the descriptor is closed on every way out, after
    // the file has gone.
    int fd = zp::ApriComeLaCartella(tmp, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0) return detail::failedOn(errno, tmp);
    struct CloseAtEnd {
        int fd;
        ~CloseAtEnd() { ::close(fd); }
    } creating{fd};
    zp::BloccaFile(fd, kCreatingByte, 1);
    sqlite3* db = nullptr;
    int16_t st = openDatabase(tmp, true, db);
    if (st == kOk) {
        // The archive keeps its folder's identity in its header, the name
        // its journals carry (VmxFiles.cpp).
        uint32_t high = 0, low = 0;
        detail::identityNumbers(detail::identityForNew(dir), high, low);
        char* ids = sqlite3_mprintf("PRAGMA journal_mode=OFF; PRAGMA application_id=%d; PRAGMA user_version=%d;",
                                    static_cast<int32_t>(low), static_cast<int32_t>(high));
        st = ids ? execSql(db, ids) : kOutOfMemory;
        sqlite3_free(ids);
        std::string schema;
        if (st == kOk) st = schemaSql(keyLength, flags, layoutText, layout, schema) ? kOk : kOutOfMemory;
        if (st == kOk) st = execSql(db, ("BEGIN;" + schema + "COMMIT;").c_str());
    }
    if (db && sqlite3_close(db) != SQLITE_OK && st == kOk) st = kDiskError;
    if (st == kOk) st = fsyncPath(tmp, O_RDONLY);
    if (st != kOk) {
        ::unlink(tmp.c_str());
        return st;
    }
    // A journal left beside a vanished database must not be played into the
    // new one.
    detail::removeJournals(ismPath);
    if (::link(tmp.c_str(), ismPath.c_str()) != 0) {
        int err = errno;
        if (err == EEXIST) {
            ::unlink(tmp.c_str());
            raced = true;
            return kOk;
        }
        // File systems without hard links: rename() would replace an archive
        // another process made meanwhile, so the name is first taken
        // exclusively with an empty file, which the rename then replaces.
        int place = zp::ApriComeLaCartella(ismPath, O_WRONLY | O_CREAT | O_EXCL);
        if (place < 0) {
            err = errno;
            ::unlink(tmp.c_str());
            if (err == EEXIST) {
                raced = true;
                return kOk;
            }
            return detail::failedOn(err, ismPath);
        }
        ::close(place);
        if (::rename(tmp.c_str(), ismPath.c_str()) != 0) {
            err = errno;
            ::unlink(ismPath.c_str());
            ::unlink(tmp.c_str());
            return detail::failedOn(err, ismPath);
        }
    } else {
        ::unlink(tmp.c_str());
    }
    return fsyncPath(dir, O_RDONLY | O_DIRECTORY);
}

bool statFile(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Whether the file `path` is a symbolic link, noted as the failure's cause
// when it is: an archive with a file that is a link is refused (14), never
// read or written where the link points.
bool refusedLink(const std::string& path)
{
    struct stat sb;
    if (::lstat(path.c_str(), &sb) != 0 || !S_ISLNK(sb.st_mode)) return false;
    detail::noteFailure(VmxCause::Link, path);
    return true;
}

// The same for the files of the archive `name` (".ISM", ".ISD", ".ISF",
// found in any letter case).
bool linkedFile(const std::string& name)
{
    for (const char* ext : {".ISM", ".ISD", ".ISF"})
        if (const auto p = detail::findPathNoCase(name + ext); p && refusedLink(*p)) return true;
    return false;
}

// Whether the database file `ism` (`sb` its status) has another name that
// is a creation's temporary file (".<its name>.<machine>.<process>.<n>.tmp"):
// an archive being put in place (linked, then its temporary name removed),
// or left so by a creation that died in between.
bool beingCreated(const std::string& ism, const struct stat& sb)
{
    const std::size_t slash = ism.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : ism.substr(0, slash);
    const std::string start = "." + ism.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    const std::string prefix = dir == "/" ? "/" : dir + "/";
    for (const std::string& n : detail::nomiCartella(dir, start, [&](const std::string& n) {
             return n.size() > start.size() + 4 && n.compare(n.size() - 4, 4, ".tmp") == 0;
         })) {
        struct stat other;
        if (::lstat((prefix + n).c_str(), &other) == 0 && other.st_dev == sb.st_dev && other.st_ino == sb.st_ino)
            return true;
    }
    return false;
}

// Anything but a plain file at an archive's database name (a named pipe, a
// socket, a device: reading one would wait for ever) is named and never
// opened (14, NotAFile); so is a file with other names as well, but for a
// creation's (a hard link of another file planted there: what the store
// wrote would go into that file; 14, Foreign). `sb`: the file's status.
int16_t refusedDatabase(const std::string& ism, const struct stat& sb)
{
    if (!S_ISREG(sb.st_mode)) {
        detail::noteFailure(VmxCause::NotAFile, ism);
        return kDiskError;
    }
    if (sb.st_nlink > 1 && !beingCreated(ism, sb)) {
        detail::noteFailure(VmxCause::Foreign, ism);
        return kDiskError;
    }
    return kOk;
}

void resetPositions(const Archive* a)
{
    for (auto& [id, h] : gHandles)
        if (h.ar.get() == a) {
            h.dropAhead();
            h.kind = Pos::Bof;
            h.index = 0;
        }
}

// Creates (or recreates) the archive; with gMutex held.
int16_t createLocked(const std::string& name, int keyLength, int flags, const std::string& layoutText)
{
    if (name.empty() || keyLength <= 0) return kBadArgument;
    Layout layout;
    if (!parseLayout(layoutText, layout)) return kBadArgument;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (linkedFile(name)) return kDiskError;
        if (auto ism = detail::findPathNoCase(name + ".ISM")) {
            struct stat sb;
            if (!statFile(*ism, sb)) return statusFromErrno(errno);
            auto it = gArchives.find({sb.st_dev, sb.st_ino});
            if (it != gArchives.end()) {
                Archive& a = *it->second;
                // A group of another thread is writing it: its transaction
                // holds the connection.
                if (a.inTx && a.txThread != std::this_thread::get_id()) return kBusy;
                a.finalizeStatements();
                int16_t st = recreate(a.conn(), keyLength, flags, layoutText, layout, a.inTx, a.sch());
                if (st != kOk) return st;
                a.keyLength = keyLength;
                a.flags = flags;
                a.layout = layout;
                ++a.generation;
                resetPositions(&a);
            } else {
                if (const int16_t st = refusedDatabase(*ism, sb)) return st;
                sqlite3* db = nullptr;
                int16_t st = openDatabase(*ism, false, db);
                if (st != kOk) return st == kMissing ? kDiskError : st;
                int oldKey = 0, oldFlags = 0;
                Layout oldLayout;
                st = readMeta(db, oldKey, oldFlags, oldLayout);
                if (st == kOk) st = configure(db);
                if (st == kOk) st = recreate(db, keyLength, flags, layoutText, layout);
                sqlite3_close(db);
                if (st != kOk) return st;
            }
            removeLeftovers(directoryOf(*ism));
            return ensureSideFiles(name, *ism);
        }
        // A new archive: its folder must exist (in any letter case).
        std::size_t slash = name.find_last_of('/');
        std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        if (leaf.empty()) return kBadArgument;
        std::string dir;
        if (slash != std::string::npos) {
            auto d = detail::findPathNoCase(slash == 0 ? "/" : name.substr(0, slash));
            if (!d) return kMissing;
            dir = *d == "/" ? "/" : *d + "/";
        }
        const std::string ism = dir + leaf + ".ISM";
        bool raced = false;
        int16_t st = createNew(ism, keyLength, flags, layoutText, layout, raced);
        if (st != kOk) return st;
        if (raced) continue; // another process made it meanwhile: recreate it
        return ensureSideFiles(name, ism);
    }
    return kBusy;
}

// An archive made before the archives kept their folder's identity takes
// it now (the name its journals have had all along), so that its journals
// are known by it whatever happens to the folder's file later. Left for
// another time when another process is writing it or the folder is
// read-only.
void takeFolderIdentity(sqlite3* db, const std::string& ism)
{
    if (!detail::archiveIdentity(ism).empty()) return;
    const std::string id = detail::folderIdentityNow(directoryOf(ism));
    uint32_t high = 0, low = 0;
    if (!detail::identityNumbers(id, high, low)) return;
    char* sql = sqlite3_mprintf("BEGIN IMMEDIATE; PRAGMA user_version=%d; PRAGMA application_id=%d; COMMIT;",
                                static_cast<int32_t>(high), static_cast<int32_t>(low));
    if (!sql) return;
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (rc == SQLITE_OK) detail::archiveStamped(ism, id);
    else if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// An archive missing at its opening, when another archive of its period
// that this process has open lost its file too: the period was deleted
// (on another workstation) since it was chosen; the cause Deleted is
// noted, so that the user is told so rather than of a missing file.
void noteDeletedPeriod(const std::string& name)
{
    std::string folder;
    const long place = detail::postoGestione(name, folder);
    if (place <= 0) return;
    for (const auto& [id, ar] : gArchives) {
        if (ar->holdPlace != place || ar->killed || ::strcasecmp(ar->holdFolder.c_str(), folder.c_str()) != 0) continue;
        struct stat sb;
        if (::stat(ar->ism.c_str(), &sb) != 0 && errno == ENOENT) {
            detail::noteFailure(VmxCause::Deleted, name + ".ISM");
            return;
        }
    }
}

// Whether any file of the folder `folder` (with a final "/") belongs to
// the period or condominium whose archives' names begin with the digits
// `digits` (a period's five, a condominium's three).
bool placeHasFiles(const std::string& folder, const std::string& digits)
{
    // "00101" is not a file of period 01 of "0010..." nor of "00101x"'s
    // condominium "001" alone: a period's digits are followed by its
    // archive's short name.
    return detail::nomeConPrefisso(folder, digits, [&](const std::string& n) {
        return !(digits.size() == 5 && n.size() > 5 && std::isdigit(static_cast<unsigned char>(n[5])));
    });
}

// An archive of a period (or of a condominium's own archives) whose file is
// gone, with the period's: an operation of another workstation holding its
// condominium (the opening of the period, the creation, duplication or
// deletion of the condominium) is waited for, as a write waits for a
// command holding its period alone; 0 once none holds it (the caller looks
// for the file again: gone, the period or condominium was deleted), 85 with
// the cause Held (that operation and its workstation) when one kept it for
// longer than the wait.
int16_t waitOperationMakingPeriod(const std::string& name)
{
    std::string folder;
    const long place = detail::postoGestione(name, folder);
    OperazioneInCorso chi;
    if (place > 0 && detail::operazioneSullAmbito(folder, static_cast<int>(place / 100), chi, kBusyTimeoutMs)) {
        detail::noteHeld(folder, chi.postazione, chi.descrizione);
        return kBusy;
    }
    return kOk;
}

// An archive missing at its opening whose period (or condominium) has no
// file left in the folder: an operation of another workstation on the
// condominium (the opening of the period, the creation or duplication of
// the condominium) may be making it, and is waited for
// (waitOperationMakingPeriod: 85 with the cause Held when it lasts longer);
// the archive made meanwhile is found (`ism`, 0). Otherwise the period or
// condominium was deleted (13, the cause Deleted), however long ago this
// process chose it. 13 with the cause as it was when the period has files.
int16_t missingArchive(const std::string& name, std::optional<std::string>& ism)
{
    std::string folder;
    const long place = detail::postoGestione(name, folder);
    const std::size_t slash = name.find_last_of('/');
    const std::string leaf = name.substr(slash == std::string::npos ? 0 : slash + 1);
    std::size_t digits = 0;
    while (digits < leaf.size() && std::isdigit(static_cast<unsigned char>(leaf[digits]))) ++digits;
    if (place <= 0 || (digits != 3 && digits != 5) || placeHasFiles(folder, leaf.substr(0, digits))) {
        noteDeletedPeriod(name);
        return kMissing;
    }
    if (const int16_t st = waitOperationMakingPeriod(name)) return st;
    ism = detail::findPathNoCase(name + ".ISM");
    if (ism) return kOk;
    detail::noteFailure(VmxCause::Deleted, name + ".ISM");
    return kMissing;
}

int16_t openLocked(const std::string& name, int32_t& handle)
{
    if (name.empty()) return kBadArgument;
    auto ism = detail::findPathNoCase(name + ".ISM");
    if (!ism) {
        // An archive of a period missing while a command of another
        // workstation moves the period's archives (a restore, a deletion)
        // is looked for again once that command is done.
        std::string folder;
        const long place = detail::postoGestione(name, folder);
        if (place > 0) {
            const VmxFailure before = VmxLastFailure();
            const int16_t st = detail::prendiGestione(folder, place, kBusyTimeoutMs);
            if (st == kBusy) return st; // held for longer than the wait: told which command
            if (st == kOk) {
                ism = detail::findPathNoCase(name + ".ISM");
                detail::lasciaGestione(folder, place);
            }
            detail::restoreFailure(before);
        }
    }
    if (!ism)
        if (const int16_t st = missingArchive(name, ism)) return st;
    if (refusedLink(*ism)) return kDiskError;
    struct stat sb;
    if (!statFile(*ism, sb)) return statusFromErrno(errno);
    std::shared_ptr<Archive> ar;
    auto it = gArchives.find({sb.st_dev, sb.st_ino});
    if (it != gArchives.end()) {
        ar = it->second;
    } else {
        if (const int16_t st = refusedDatabase(*ism, sb)) return st;
        ar = std::make_shared<Archive>();
        ar->ism = *ism;
        ar->dev = sb.st_dev;
        ar->ino = sb.st_ino;
        int16_t st = openDatabase(*ism, false, ar->db);
        if (st == kOk) st = readMeta(ar->db, ar->keyLength, ar->flags, ar->layout);
        if (st == kOk) st = configure(ar->db);
        if (st != kOk) {
            // A folder in the database's place, or in its journal's, is named.
            if (const std::string cartella = detail::notAFile(*ism); !cartella.empty()) {
                detail::noteFailure(VmxCause::NotAFile, cartella);
                st = kDiskError;
            }
            return st; // the Archive closes the connection
        }
        takeFolderIdentity(ar->db, *ism);
        ensureSideFiles(name, *ism, &ar->isd); // may fail in a read-only folder: the archive is still read
        shareWithFolder(*ism);
        removeLeftoversOnOpen(directoryOf(*ism));
        ar->holdPlace = detail::postoGestione(*ism, ar->holdFolder);
        if (refusedLink(ar->isd)) return kDiskError;
        ar->lockFd = zp::ApriComeLaCartella(ar->isd, O_RDWR | O_CREAT);
        ar->lockError = ar->lockFd < 0 ? errno : 0;
        if (ar->lockFd < 0 && (errno == EMFILE || errno == ENFILE)) return kTooManyFiles;
        // Without a writable lock file (a read-only folder) the archive still
        // opens; VmxLock then answers 14.
        gArchives[{sb.st_dev, sb.st_ino}] = ar;
    }
    while (gHandles.count(gNextHandle) || gNextHandle <= 0) gNextHandle = gNextHandle <= 0 ? 1 : gNextHandle + 1;
    handle = gNextHandle++;
    Handle h;
    h.ar = ar;
    gHandles.emplace(handle, std::move(h));
    ++ar->handles;
    return kOk;
}

// Every commit of the store is on the disk when it returns (synchronous
// FULL: the journal and the database synced), so an archive has nothing
// written that a flush would still have to force: `dirty` is never set by
// a committed write, and a flush costs no sync of its own.
int16_t syncArchive(Archive& a)
{
    if (!a.dirty || !a.db) return kOk;
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(a.db, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods) {
        int rc = f->pMethods->xSync(f, SQLITE_SYNC_NORMAL);
        if (rc != SQLITE_OK) return a.status(rc);
    }
    a.dirty = false;
    return kOk;
}

int16_t setLockByte(Archive& a, int64_t offset, short type)
{
    if (a.lockFd < 0 && type != F_UNLCK) {
        // Not writable when the archive was opened: its permissions may
        // have been mended since, and are looked at again now.
        a.lockFd = zp::ApriComeLaCartella(a.isd, O_RDWR | O_CREAT);
        a.lockError = a.lockFd < 0 ? errno : 0;
    }
    if (a.lockFd < 0) {
        detail::noteFailure(detail::notWritable(a.lockError) ? VmxCause::NotWritable
                            : a.lockError == EISDIR          ? VmxCause::NotAFile
                            : a.lockError == EMLINK          ? VmxCause::Foreign
                                                             : VmxCause::None,
                            a.isd);
        return kDiskError;
    }
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    if (!a.classicLocks) {
        if (::fcntl(a.lockFd, F_OFD_SETLK, &fl) == 0) return kOk;
        if (errno != EINVAL) return errno == EAGAIN || errno == EACCES ? kLocked : statusFromErrno(errno);
        a.classicLocks = true; // no OFD locks here: process-owned locks do the same for us
        fl.l_pid = 0;
    }
    if (::fcntl(a.lockFd, F_SETLK, &fl) == 0) return kOk;
    return errno == EAGAIN || errno == EACCES ? kLocked : statusFromErrno(errno);
}

void releaseLock(Archive& a, const std::string& key)
{
    int64_t off = detail::lockOffset(key);
    auto it = a.lockedBytes.find(off);
    if (it == a.lockedBytes.end()) return;
    if (--it->second == 0) {
        a.lockedBytes.erase(it);
        setLockByte(a, off, F_UNLCK);
    }
}

void releaseHandleLocks(Archive& a, int32_t handle)
{
    for (auto it = a.lockHolders.begin(); it != a.lockHolders.end();) {
        if (it->second.erase(handle) && it->second.empty()) {
            releaseLock(a, it->first);
            if (a.heldKeys.erase(it->first)) detail::lasciaGestione(a.holdFolder, a.holdPlace);
            it = a.lockHolders.erase(it);
        } else {
            ++it;
        }
    }
}

// Delivers a row read: decodes it and moves the handle onto it.
// `row`: the row of the read-ahead it is, whose bytes stay where they are
// until the handle's next read; SIZE_MAX for a row of a statement.
int16_t deliver(Handle& h, Archive& a, int index, std::string_view key, std::string_view pk, const void* data,
                std::size_t size, std::string& indexKey, std::string& primaryKey, Record& record, std::size_t row)
{
    const bool lasting = row != SIZE_MAX;
    if (!detail::decodeRecord(a.layout, data, size, h.scratch, h.leading)) return kDiskError;
    std::swap(record, h.scratch);
    h.index = index;
    h.kind = Pos::At;
    if (lasting) {
        h.atRow = row;
    } else {
        h.key.assign(key);
        h.pk.assign(pk);
    }
    indexKey.assign(key);
    primaryKey.assign(pk);
    return kOk;
}

int16_t deliverAhead(Handle& h, Archive& a, int index, std::string& indexKey, std::string& primaryKey,
                     Record& record)
{
    const std::size_t row = h.next++;
    const AheadRow& r = h.ahead[row];
    const char* base = h.arena.data();
    return deliver(h, a, index, std::string_view(base + r.key, r.keyLen), std::string_view(base + r.pk, r.pkLen),
                   base + r.data, r.dataLen, indexKey, primaryKey, record, row);
}

std::string_view columnView(sqlite3_stmt* s, int i)
{
    const char* p = static_cast<const char*>(sqlite3_column_blob(s, i));
    int n = sqlite3_column_bytes(s, i);
    return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

// The bytes of a column's value of the row a statement is on, taken from
// the value itself (one call into the statement per column, where
// sqlite3_column_blob and sqlite3_column_bytes are one each). The
// connection is used by one thread at a time (gMutex), as such a value
// requires.
std::string_view valueView(sqlite3_stmt* s, int i)
{
    sqlite3_value* v = sqlite3_column_value(s, i);
    const char* p = static_cast<const char*>(sqlite3_value_blob(v));
    int n = sqlite3_value_bytes(v);
    return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

// Moves a handle's position onto another index (same record).
int16_t retarget(Handle& h, Archive& a, int index)
{
    if (h.index == index) return kOk;
    h.dropAhead();
    if (h.kind == Pos::At) {
        if (index == 0) {
            h.key = h.pk;
        } else {
            sqlite3_stmt*& byKey = a.st().byKey;
            int16_t st = prepare(a, byKey, "SELECT data FROM " + a.sch() + ".records WHERE pk = ?1");
            if (st != kOk) return st;
            ResetOnExit reset{byKey};
            bindText(byKey, 1, h.pk);
            int rc = sqlite3_step(byKey);
            if (rc == SQLITE_ROW) {
                const void* p = sqlite3_column_blob(byKey, 0);
                int n = sqlite3_column_bytes(byKey, 0);
                Record r;
                if (!detail::decodeRecord(a.layout, p, static_cast<std::size_t>(n), r)) return kDiskError;
                const IndexDef& def = a.layout.indexes[static_cast<std::size_t>(index - 1)];
                h.key = std::string(cutKey(std::get<std::string>(r[static_cast<std::size_t>(def.position)]),
                                           def.length));
            } else if (rc == SQLITE_DONE) {
                h.kind = Pos::Bof;
            } else {
                return a.status(rc);
            }
        }
    } else if (h.kind == Pos::After) {
        h.kind = Pos::Bof;
    }
    h.index = index;
    return kOk;
}

int16_t readByKey(Handle& h, Archive& a, int index, const std::string& searchKey, std::string& indexKey,
                  std::string& primaryKey, Record& record)
{
    h.dropAhead();
    int len = index == 0 ? a.keyLength : a.layout.indexes[static_cast<std::size_t>(index - 1)].length;
    std::string_view key = cutKey(searchKey, len);
    sqlite3_stmt* s = nullptr;
    int16_t st = readStatement(a, index, QEqual, s);
    if (st != kOk) return st;
    ResetOnExit reset{s};
    bindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        std::string_view data = columnView(s, 2);
        const std::string_view pk = columnView(s, 1);
        return deliver(h, a, index, index == 0 ? pk : columnView(s, 0), pk, data.data(), data.size(), indexKey,
                       primaryKey, record, SIZE_MAX);
    }
    if (rc != SQLITE_DONE) return a.status(rc);
    h.index = index;
    h.kind = Pos::After;
    h.key = std::string(key);
    h.pk.clear();
    return kNotFound;
}

// Makes the read-ahead hold records after the position (index `index`,
// direction `dir`), reading a batch when the one held is used up or no
// longer valid: 0 with h.next on a row of it; 9 (the position moved to the
// end in that direction) when there are none.
int16_t fillAhead(Handle& h, Archive& a, int index, int dir)
{
    auto now = std::chrono::steady_clock::now();
    if (h.aheadDir == dir && h.aheadIndex == index && h.aheadGeneration == a.generation &&
        now - h.aheadTime < kAheadValidity) {
        if (h.next < h.ahead.size()) return kOk;
        // The batch was used up: the next one is larger.
        h.batch = std::min(h.batch * 4, kAheadMax);
    } else {
        h.dropAhead();
    }
    h.emptyAhead();
    int16_t st = kOk;

    ReadQuery q;
    switch (h.kind) {
    case Pos::Bof:
        if (dir < 0) return kNotFound;
        q = QFirst;
        break;
    case Pos::Eof:
        if (dir > 0) return kNotFound;
        q = QLast;
        break;
    case Pos::At: q = dir > 0 ? QNext : QPrev; break;
    default: q = dir > 0 ? QAfter : QUpTo; break;
    }
    sqlite3_stmt* s = nullptr;
    st = readStatement(a, index, q, s);
    if (st != kOk) return st;
    {
        ResetOnExit reset{s};
        bindText(s, 1, h.key);
        bindText(s, 2, h.pk);
        sqlite3_bind_int(s, 3, h.batch);
        int rc;
        // The index key of index 0 is the primary key (not selected
        // apart): kept once.
        const bool byPk = index == 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const std::string_view p = valueView(s, 1), d = valueView(s, 2);
            const std::string_view k = byPk ? std::string_view() : valueView(s, 0);
            AheadRow r;
            r.key = h.arena.size();
            r.keyLen = k.size();
            r.pk = r.key + k.size();
            r.pkLen = p.size();
            r.data = r.pk + p.size();
            r.dataLen = d.size();
            if (byPk) {
                r.key = r.pk;
                r.keyLen = r.pkLen;
            }
            char* to = h.arena.take(k.size() + p.size() + d.size());
            if (!k.empty()) std::memcpy(to, k.data(), k.size());
            if (!p.empty()) std::memcpy(to + k.size(), p.data(), p.size());
            if (!d.empty()) std::memcpy(to + k.size() + p.size(), d.data(), d.size());
            h.ahead.push_back(r);
            if (h.arena.size() > kAheadMaxBytes) break;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            h.ahead.clear();
            h.arena.clear();
            return a.status(rc);
        }
    }
    if (h.ahead.empty()) {
        h.index = index;
        h.kind = dir > 0 ? Pos::Eof : Pos::Bof;
        return kNotFound;
    }
    h.aheadDir = dir;
    h.aheadIndex = index;
    h.aheadGeneration = a.generation;
    h.aheadTime = now;
    return kOk;
}

int16_t readStep(Handle& h, Archive& a, int index, int dir, std::string& indexKey, std::string& primaryKey,
                 Record& record)
{
    int16_t st = retarget(h, a, index);
    if (st == kOk) st = fillAhead(h, a, index, dir);
    if (st != kOk) return st;
    return deliverAhead(h, a, index, indexKey, primaryKey, record);
}

// The rows of the read-ahead from h.next on handed to `out` with their
// bytes; the position left on the last of them, as if each had been read.
void handOverAhead(Handle& h, Archive& a, int index, ScanRows& out)
{
    const AheadRow& last = h.ahead.back();
    h.key.assign(h.arena.data() + last.key, last.keyLen);
    h.pk.assign(h.arena.data() + last.pk, last.pkLen);
    h.atRow = SIZE_MAX;
    h.index = index;
    h.kind = Pos::At;
    h.arena.handOver(out);
    out.layout = &a.layout;
    out.rows.clear();
    const char* base = out.bytes.get();
    for (std::size_t i = h.next; i < h.ahead.size(); ++i) {
        const AheadRow& r = h.ahead[i];
        out.rows.push_back({std::string_view(base + r.pk, r.pkLen),
                            reinterpret_cast<const unsigned char*>(base + r.data), r.dataLen});
    }
    // The batch is used up: the next read takes a new one, larger.
    h.ahead.clear();
    h.next = 0;
}

// The handle's archive, or a status: 20 for an unknown handle, 13 for an
// archive deleted meanwhile.
int16_t lookup(int32_t handle, Handle*& h)
{
    h = findHandle(handle);
    if (!h) return kBadArgument;
    if (h->ar->killed) return kMissing;
    return kOk;
}

// The scans of a thread (VmxScan): how deep, and the archives whose own
// connection holds a read transaction of them.
thread_local int tScanDepth = 0;
thread_local std::vector<std::shared_ptr<Archive>> tScanned;

// Runs a statement of no rows on the archive's own connection, prepared at
// its first use; true when it succeeded.
bool step(sqlite3* db, sqlite3_stmt*& s, const char* sql)
{
    if (!s && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        s = nullptr;
        return false;
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

// A read of a scan goes on in the archive's read transaction, begun at its
// first read; a read through a group's connection is the group's own.
void beginScanRead(const std::shared_ptr<Archive>& ar)
{
    Archive& a = *ar;
    if (!a.db || !sqlite3_get_autocommit(a.db)) return;
    if (!step(a.db, a.own.begin, "BEGIN")) return; // read as outside a scan
    a.scanTx = true;
    tScanned.push_back(ar);
}
[[gnu::always_inline]] inline void scanRead(const std::shared_ptr<Archive>& ar)
{
    const Archive& a = *ar;
    if (tScanDepth == 0 || a.scanTx || a.gdb) return; // begun, or none to begin
    beginScanRead(ar);
}

// Ends a scan's read transaction of an archive (it wrote nothing); with
// gMutex held.
void endScanRead(Archive& a)
{
    if (!a.scanTx) return;
    a.scanTx = false;
    if (a.db && !sqlite3_get_autocommit(a.db) && !step(a.db, a.own.commit, "COMMIT"))
        sqlite3_exec(a.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Ends the read transactions of the thread's scans; with gMutex held.
void endScanReads()
{
    for (const auto& ar : tScanned) endScanRead(*ar);
    tScanned.clear();
}

// The group of writes of a thread. Its archives are held by one SQLite
// connection: the first archive the group takes is that connection's main
// database, the others are attached to it, so that one COMMIT writes all of
// them atomically (SQLite's super-journal). SQLite attaches at most
// kAttachMax databases to a connection: a group that takes more archives
// than 1 + kAttachMax goes on with a second connection, and so on; each
// connection's part commits atomically, the parts one after the other in
// the order the group took them. The operations of the program that write
// more than eleven archives in one group are the creation of a condominium
// and the opening of a period, whose archives are new (nobody else uses
// them yet) and are deleted again when the operation fails
// (ArchiviInCreazione in condominium/CreaCondominio).
//
// The thread keeps its last group's first connection, with its attached
// archives and their prepared statements, for the next group that starts
// with the same archive (a run of registrations takes the same archives
// over and over). Between groups it holds no lock: a group takes the lock
// of each archive it uses anew. An attachment whose archive was closed, or
// went to another connection, is detached when its place is needed.
constexpr int kAttachMax = 10;

struct GroupConnection {
    sqlite3* db = nullptr;
    // The archive of each database of the connection: [0] "main", [i] "g<i>".
    std::vector<std::weak_ptr<Archive>> schemas;
};

struct GroupState {
    int depth = 0;
    int16_t failed = kOk; // the status of the write that failed
    std::vector<std::shared_ptr<Archive>> archives; // in the order first taken
    std::vector<GroupConnection> connections;
    GroupConnection kept; // the last group's first connection, between groups
    std::vector<std::pair<std::string, long>> holds; // the periods' places the group holds
};
thread_local GroupState tGroup;

// The periods this thread holds since it took numbers from their counters
// outside a group (see "Counters" above), each with the process that took
// it (a process forked meanwhile holds none of them).
struct NumbersHold {
    std::string folder;
    long place = -1;
    pid_t pid = 0;
};
thread_local std::vector<NumbersHold> tNumbers;

// A hold of the period taken for a counter, kept for the rows written with
// its numbers: by the thread's group until it ends, or by the thread until
// its next group or write (one hold of each place is enough).
void keepForNumbers(const std::string& folder, long place)
{
    if (place < 0) return;
    GroupState& g = tGroup;
    const pid_t pid = ::getpid();
    bool kept;
    if (g.depth > 0) {
        kept = std::find(g.holds.begin(), g.holds.end(), std::make_pair(folder, place)) != g.holds.end();
        if (!kept) g.holds.emplace_back(folder, place);
    } else {
        kept = std::any_of(tNumbers.begin(), tNumbers.end(),
                           [&](const NumbersHold& n) { return n.folder == folder && n.place == place && n.pid == pid; });
        if (!kept) tNumbers.push_back({folder, place, pid});
    }
    if (kept) detail::lasciaGestione(folder, place);
}

// The numbers' holds of the thread let go, or handed to its group.
void releaseNumbers()
{
    std::vector<NumbersHold> held;
    held.swap(tNumbers);
    for (const NumbersHold& n : held)
        if (n.pid == ::getpid()) detail::lasciaGestione(n.folder, n.place);
}
void numbersToGroup(GroupState& g)
{
    std::vector<NumbersHold> held;
    held.swap(tNumbers);
    for (const NumbersHold& n : held) {
        if (n.pid != ::getpid()) continue;
        const std::pair<std::string, long> place{n.folder, n.place};
        if (std::find(g.holds.begin(), g.holds.end(), place) != g.holds.end())
            detail::lasciaGestione(n.folder, n.place);
        else
            g.holds.push_back(place);
    }
}

// A call that works on files begins: the failure an earlier call noted
// (VmxLastFailure) is forgotten, except while this thread's group has
// failed (its later writes and its commit answer that failure).
void beginCall()
{
    if (tGroup.failed == kOk) detail::clearFailure();
}

// A call that may write, lock or wait for another process: the thread's
// scans let go of their archives first, so that neither this process nor
// another waits for a read that has ended.
void beginChange()
{
    beginCall();
    if (!tScanned.empty()) {
        std::lock_guard<std::mutex> lock(gMutex);
        endScanReads();
    }
}

std::string schemaName(std::size_t i) { return i == 0 ? kMainSchema : "g" + std::to_string(i); }

// Whether place i of a connection holds this archive's file.
bool holds(const GroupConnection& c, std::size_t i, const Archive* a)
{
    auto held = c.schemas[i].lock();
    return held && held.get() == a && !a->killed;
}

// Forgets the statements an archive has on a connection.
void releaseFrom(const GroupConnection& c, std::size_t i)
{
    if (auto held = c.schemas[i].lock())
        if (held->cachedIn == c.db) {
            held->grp.finalize();
            held->cachedIn = nullptr;
        }
}

void closeConnection(GroupConnection& c)
{
    if (!c.db) return;
    for (std::size_t i = 0; i < c.schemas.size(); ++i) releaseFrom(c, i);
    if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(c.db);
    c = GroupConnection{};
}

// Closes an archive that no handle uses any more (its last VmxClose came
// while a group was writing it); with gMutex held.
void releaseIfUnused(const std::shared_ptr<Archive>& ar)
{
    if (ar->handles > 0 || !ar->db) return;
    syncArchive(*ar);
    auto at = gArchives.find({ar->dev, ar->ino});
    if (at != gArchives.end() && at->second == ar) gArchives.erase(at);
    ar->close();
}

// Gives the group's archives back to their own connections, rolling back
// what was not committed; keeps the first connection for the next group.
void endGroup(GroupState& g)
{
    for (GroupConnection& c : g.connections)
        if (c.db && !sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const auto& ar : g.archives) {
        ar->gdb = nullptr;
        ar->inTx = false;
        ++ar->generation; // read-ahead taken inside the group is void
    }
    for (std::size_t k = 0; k < g.connections.size(); ++k) {
        if (k == 0) {
            closeConnection(g.kept);
            g.kept = std::move(g.connections[0]);
        } else {
            closeConnection(g.connections[k]);
        }
    }
    g.connections.clear();
    for (const auto& ar : g.archives) releaseIfUnused(ar);
    g.archives.clear();
    // The periods written are let go once every archive is committed or
    // rolled back.
    for (const auto& [folder, place] : g.holds) detail::lasciaGestione(folder, place);
    g.holds.clear();
}

// Rolls back every archive of the group and forgets them.
void rollbackGroup(GroupState& g) { endGroup(g); }

// A write of the group failed: its transactions are rolled back at once (the
// other processes waiting for its archives go on), and every later write of
// the group answers the failure. The group's connections stay open until
// the group ends, since the failed write's own statement is still being
// finished by its caller.
void failGroup(GroupState& g, int16_t status)
{
    if (g.failed == kOk) g.failed = status;
    for (GroupConnection& c : g.connections)
        if (c.db && !sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const auto& ar : g.archives) ++ar->generation;
}

// Takes the write lock of the archive on the group's connection it has just
// been given (in the connection's transaction, begun here when none is
// open): an update of no row.
int16_t takeLock(Archive& a, sqlite3* db, const std::string& schema)
{
    if (sqlite3_get_autocommit(db))
        if (int16_t st = execSql(db, "BEGIN")) return st;
    return prepare(a, a.grp.take, "UPDATE " + schema + ".vmx_meta SET id = id WHERE 0") == kOk
               ? [&] {
                     int rc = sqlite3_step(a.grp.take);
                     sqlite3_reset(a.grp.take);
                     return rc == SQLITE_DONE ? kOk : statusOf(db, rc);
                 }()
               : a.status(SQLITE_ERROR);
}

// An archive whose file was replaced under it (a restore put another file
// in its place, on this workstation or another) is opened anew on the file
// now in its place, so that its writes go there and never into the file
// replaced (which the system keeps for this process alone, and which SQLite
// refuses to write, as moved). Left as it is while a group of it is open or
// a record lock of it is held (both belong to the file they were taken
// on); a file gone leaves it to answer as it does. 0, or the status of the
// new file that could not be opened.
int16_t renewReplaced(const std::shared_ptr<Archive>& ar, bool forWriting = false)
{
    Archive& a = *ar;
    if (a.inTx || a.killed || !a.db || !a.lockedBytes.empty()) return kOk;
    // A file this user could not write when it was opened (another user's,
    // of mode 0644) was opened for reading only, and stays so: once its
    // permissions are mended it is opened anew for the write, instead of
    // refusing every write until the program is started again.
    const bool mended = forWriting && sqlite3_db_readonly(a.db, "main") == 1 &&
                        ::faccessat(AT_FDCWD, a.ism.c_str(), W_OK, AT_EACCESS) == 0;
    struct stat sb;
    if (::stat(a.ism.c_str(), &sb) != 0) {
        // Deleted meanwhile (its period or condominium, on another
        // workstation): a write never goes into the file taken away, nor
        // makes one in its place.
        if (!forWriting || errno != ENOENT || a.holdPlace < 0) return kOk;
        // An operation of another workstation making the period anew is
        // waited for; the file then at the name is opened below.
        if (const int16_t st = waitOperationMakingPeriod(withoutExtension(a.ism))) return st;
        if (::stat(a.ism.c_str(), &sb) != 0) {
            detail::noteFailure(VmxCause::Deleted, a.ism);
            return kMissing;
        }
    }
    if (sb.st_dev == a.dev && sb.st_ino == a.ino && !mended) return kOk;
    sqlite3* db = nullptr;
    int keyLength = 0, flags = 0;
    Layout layout;
    int16_t st = openDatabase(a.ism, false, db);
    if (st == kOk) st = readMeta(db, keyLength, flags, layout);
    if (st == kOk) st = configure(db);
    if (st != kOk) {
        if (db) sqlite3_close(db);
        return st;
    }
    // The connections of this thread that have the old file attached let
    // it go (the kept one whole: its main database may be that file).
    GroupState& g = tGroup;
    for (std::size_t i = 0; i < g.kept.schemas.size(); ++i)
        if (g.kept.schemas[i].lock() == ar) {
            closeConnection(g.kept);
            break;
        }
    for (GroupConnection& c : g.connections)
        for (std::size_t i = 1; i < c.schemas.size(); ++i)
            if (c.schemas[i].lock() == ar &&
                sqlite3_exec(c.db, ("DETACH " + schemaName(i)).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
                releaseFrom(c, i);
                c.schemas[i].reset();
            }
    a.finalizeStatements();
    sqlite3_close(a.db);
    a.db = db;
    a.keyLength = keyLength;
    a.flags = flags;
    a.layout = layout;
    if (a.lockFd >= 0) ::close(a.lockFd);
    a.lockFd = zp::ApriComeLaCartella(a.isd, O_RDWR | O_CREAT);
    a.lockError = a.lockFd < 0 ? errno : 0;
    auto at = gArchives.find({a.dev, a.ino});
    if (at != gArchives.end() && at->second == ar) gArchives.erase(at);
    a.dev = sb.st_dev;
    a.ino = sb.st_ino;
    gArchives.emplace(std::make_pair(a.dev, a.ino), ar);
    ++a.generation;
    resetPositions(&a);
    return kOk;
}

// The period this process works in (VmxPeriodInUse), under gMutex.
struct PeriodInUse {
    std::string folder;
    dev_t dev = 0; // of the folder
    ino_t ino = 0;
    long place = -1;
    std::string codes;
    std::vector<std::string> archives;
    // Found standing when the folder's names were at `version` (a folder
    // followed): while they still are, only its record's database is
    // looked at again (its content may be replaced in place).
    bool stood = false;
    uint64_t version = 0;
    std::string record;
};
PeriodInUse gInUse;

// The record databases last found to be the store's own: the same file,
// unchanged since, is not opened again to tell it (the period chosen
// again included).
struct RecordKnown {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec change{};
    bool operator==(const RecordKnown& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && change.tv_sec == o.change.tv_sec &&
               change.tv_nsec == o.change.tv_nsec;
    }
};
std::vector<RecordKnown> gRecordsKnown; // the last few, the newest last

bool recordKnown(const struct stat& sb);

// Whether the period in use stands now (see VmxPeriodInUse). A lock or
// marker file missing beside its archive's database is made again when
// `mend` (under the period's hold, as a write looks at it); otherwise it
// counts as there, as the write that comes would make it.
VmxPeriodState inUseState(PeriodInUse& u, bool mend)
{
    uint64_t version = 0;
    const bool followed = detail::versioneNomi(u.folder, version);
    if (followed && u.stood && version == u.version) {
        struct stat sb;
        if (::lstat(u.record.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && recordKnown(sb)) return {};
    }
    u.stood = false;
    bool whole = true; // every file there
    VmxPeriodState s;
    const auto fault = [&s](PeriodFault f, const std::string& file) {
        s.fault = f;
        s.file = file;
        return s;
    };
    // A file looked at by the name the program gives it (in the folder
    // opened once for all of them), or else in any letter case (a restore
    // names an archive as its backup's entry): false when it is not there.
    const int dirFd = ::open(u.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct CloseDir {
        int fd;
        ~CloseDir()
        {
            if (fd >= 0) ::close(fd);
        }
    } closeDir{dirFd};
    const std::size_t leafAt = u.folder.size();
    const auto trova = [dirFd, leafAt](const std::string& nome, std::string& trovato, struct stat& sb) {
        if (dirFd >= 0 ? ::fstatat(dirFd, nome.c_str() + leafAt, &sb, AT_SYMLINK_NOFOLLOW) == 0
                       : ::lstat(nome.c_str(), &sb) == 0) {
            trovato = nome;
            return true;
        }
        const std::optional<std::string> altro = detail::findPathNoCase(nome);
        if (!altro || ::lstat(altro->c_str(), &sb) != 0) return false;
        trovato = *altro;
        return true;
    };
    for (std::size_t i = 0; i < u.archives.size(); ++i) {
        const std::string name = u.folder + u.codes + u.archives[i];
        std::string ism;
        struct stat sb;
        if (!trova(name + ".ISM", ism, sb)) return fault(PeriodFault::Missing, name + ".ISM");
        if (!S_ISREG(sb.st_mode)) return fault(PeriodFault::NotAFile, ism);
        for (const char* ext : {".ISD", ".ISF"}) {
            std::string side;
            struct stat ss;
            bool there = trova(name + ext, side, ss);
            if (!there && !mend) {
                whole = false;
                continue; // the write would make it
            }
            if (!there) {
                // Made again, as an open of the archive makes them.
                ensureSideFiles(name, ism);
                there = trova(name + ext, side, ss);
            }
            if (!there) return fault(PeriodFault::Missing, name + ext);
            if (!S_ISREG(ss.st_mode)) return fault(PeriodFault::NotAFile, side);
        }
        if (i != 0) continue;
        u.record = ism;
        if (recordKnown(sb)) continue;
        const RecordKnown record{sb.st_dev, sb.st_ino, sb.st_size, sb.st_mtim};
        if (::access(ism.c_str(), R_OK) != 0 && errno == EACCES) return fault(PeriodFault::NotReadable, ism);
        const VmxFailure before = VmxLastFailure();
        sqlite3* db = nullptr;
        const int16_t st = openStoreArchive(ism, db);
        if (db) sqlite3_close(db);
        detail::restoreFailure(before);
        // Busy: written by another process at this moment, so the store's.
        if (st != kOk && st != kBusy) return fault(PeriodFault::NotArchive, ism);
        if (st != kOk) return s; // not known yet: looked at again next time
        if (gRecordsKnown.size() >= 8) gRecordsKnown.erase(gRecordsKnown.begin());
        gRecordsKnown.push_back(record);
    }
    u.stood = followed && whole;
    u.version = version;
    return s;
}

bool recordKnown(const struct stat& sb)
{
    const RecordKnown record{sb.st_dev, sb.st_ino, sb.st_size, sb.st_mtim};
    return std::find(gRecordsKnown.begin(), gRecordsKnown.end(), record) != gRecordsKnown.end();
}

// A write of the period in use that no longer stands is refused: 13 (the
// cause Incomplete); 0 for any other archive.
int16_t refusedIncomplete(const Archive& a)
{
    PeriodInUse& u = gInUse;
    if (u.place < 0 || a.holdPlace != u.place) return kOk;
    if (a.holdFolder != u.folder) {
        struct stat sb;
        if (::stat(a.holdFolder.c_str(), &sb) != 0 || sb.st_dev != u.dev || sb.st_ino != u.ino) return kOk;
    }
    const VmxPeriodState s = inUseState(u, true);
    if (s.fault == PeriodFault::None) return kOk;
    detail::noteFailure(VmxCause::Incomplete, s.file);
    return kMissing;
}

// Holds the archive's period for writing (see VmxOperazione.h) for a write
// or a group of this thread, waiting at most `wait` ms for a command that
// holds it alone; the archive opened anew when its file was replaced
// meanwhile. 0, or the status (85 with the cause Held; 13 with the cause
// Incomplete for the period in use that no longer stands).
int16_t holdPeriod(const std::shared_ptr<Archive>& ar, int wait, bool& taken)
{
    taken = false;
    if (ar->holdPlace >= 0) {
        if (int16_t st = detail::prendiGestione(ar->holdFolder, ar->holdPlace, wait)) return st;
        taken = true;
    }
    int16_t st = renewReplaced(ar, true);
    if (st == kOk) st = refusedIncomplete(*ar);
    if (st != kOk && taken) {
        detail::lasciaGestione(ar->holdFolder, ar->holdPlace);
        taken = false;
    }
    return st;
}

// A write outside a group holds its archive's period while it lasts (a
// counter written under its lock: the lock holds it, see VmxUnlock), and
// another write outside a group is the one the numbers taken before it
// were for.
struct LoneHold {
    std::string folder;
    long place = -1;
    bool alone = false; // a write outside any group, not of a counter
    int16_t take(const std::shared_ptr<Archive>& ar)
    {
        if (tGroup.depth > 0 && !(ar->outsideGroups && !ar->inTx)) return kOk; // the group holds it
        alone = tGroup.depth == 0 && !ar->outsideGroups;
        bool taken = false;
        const int16_t st = holdPeriod(ar, kBusyTimeoutMs, taken);
        if (taken) {
            folder = ar->holdFolder;
            place = ar->holdPlace;
        }
        return st;
    }
    ~LoneHold()
    {
        if (place >= 0) detail::lasciaGestione(folder, place);
        if (alone) releaseNumbers();
    }
};

// Before a read by key: an archive whose file is no longer the one at its
// name (another workstation's operation replaced or deleted it) is looked
// at again under its period's hold, as a write does: once the operation
// has moved every file, it is opened anew on the file now in place, or
// answers 13 (the cause Deleted) when its period was deleted.
int16_t renewForReading(const std::shared_ptr<Archive>& ar)
{
    Archive& a = *ar;
    if (a.inTx || a.killed || !a.db || !a.lockedBytes.empty()) return kOk;
    struct stat sb;
    if (::stat(a.ism.c_str(), &sb) == 0 && sb.st_dev == a.dev && sb.st_ino == a.ino) return kOk;
    bool taken = false;
    const int16_t st = holdPeriod(ar, kBusyTimeoutMs, taken);
    if (taken) detail::lasciaGestione(a.holdFolder, a.holdPlace);
    return st;
}

// Brings the archive into this thread's group: its file joins the group's
// connection (as the main database of a new connection, or attached to it,
// or where the kept connection has it already) and its write lock is taken
// there, waiting at most `wait` ms for another process. From then on the
// archive's reads and writes in this process go through that connection.
int16_t joinGroup(const std::shared_ptr<Archive>& ar, int wait)
{
    Archive& a = *ar;
    endScanRead(a); // a scan of another thread would hold up the commit
    GroupState& g = tGroup;
    {
        // The group holds the archive's period from now until it ends.
        const std::pair<std::string, long> place{a.holdFolder, a.holdPlace};
        const bool held = a.holdPlace < 0 || std::find(g.holds.begin(), g.holds.end(), place) != g.holds.end();
        bool taken = false;
        const int16_t st = held ? renewReplaced(ar, true) : holdPeriod(ar, wait, taken);
        if (taken) g.holds.push_back(place);
        if (st != kOk) {
            failGroup(g, st);
            return st;
        }
    }
    if (g.connections.empty()) {
        // The kept connection serves when its main database is this archive.
        if (g.kept.db && holds(g.kept, 0, &a)) {
            g.connections.push_back(std::move(g.kept));
            g.kept = GroupConnection{};
        } else {
            closeConnection(g.kept);
        }
    }
    // The place of the archive: where the connection holds it, a free or a
    // stale place, or a new connection.
    GroupConnection* c = g.connections.empty() ? nullptr : &g.connections.back();
    std::size_t place = SIZE_MAX;
    if (c) {
        for (std::size_t i = 0; i < c->schemas.size() && place == SIZE_MAX; ++i)
            if (holds(*c, i, &a)) place = i;
        if (place == SIZE_MAX && c->schemas.size() <= static_cast<std::size_t>(kAttachMax)) {
            place = c->schemas.size();
            c->schemas.emplace_back();
        }
        for (std::size_t i = 1; i < c->schemas.size() && place == SIZE_MAX; ++i) {
            auto held = c->schemas[i].lock();
            const bool inGroup = held && held->gdb == c->db;
            if (!inGroup && sqlite3_exec(c->db, ("DETACH " + schemaName(i)).c_str(), nullptr, nullptr, nullptr) ==
                                SQLITE_OK) {
                releaseFrom(*c, i);
                c->schemas[i].reset();
                place = i;
            }
        }
    }
    if (!c || place == SIZE_MAX) {
        g.connections.emplace_back();
        c = &g.connections.back();
        place = 0;
        c->schemas.emplace_back();
    }
    const std::string schema = schemaName(place);
    int16_t st = kOk;
    if (!c->db) {
        st = openDatabase(a.ism, false, c->db);
        if (st == kOk) st = configure(c->db);
        if (st == kOk) sqlite3_busy_timeout(c->db, wait);
    } else if (!holds(*c, place, &a)) {
        sqlite3_busy_timeout(c->db, wait);
        char* attach = sqlite3_mprintf("ATTACH %Q AS %s", a.ism.c_str(), schema.c_str());
        st = attach ? execSql(c->db, attach) : kOutOfMemory;
        sqlite3_free(attach);
        // The same journal as the archive's own connection uses; every
        // attached database is synchronous FULL.
        if (st == kOk) st = pragmaWithRow(c->db, ("PRAGMA " + schema + ".journal_mode=TRUNCATE").c_str());
    }
    if (st == kOk) {
        // Statements the archive had on another connection are given up.
        if (a.cachedIn != c->db) {
            a.grp.finalize();
            a.cachedIn = c->db;
        }
        c->schemas[place] = ar;
        a.gdb = c->db;
        a.schema = schema;
        sqlite3_busy_timeout(c->db, wait);
        st = takeLock(a, c->db, schema);
    }
    if (c->db) sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    if (st != kOk) {
        a.gdb = nullptr;
        failGroup(g, st);
        return st;
    }
    a.inTx = true;
    a.txThread = std::this_thread::get_id();
    ++a.generation; // no read-ahead of the archive's own connection is served now
    g.archives.push_back(ar);
    return kOk;
}

// Whether a database of the group is no longer the file at its archive's
// name (SQLite's own look at the file it writes, and the store's at the
// file it opened): 0, or 14 with the cause Replaced (13 with Deleted when
// nothing is at the name any more), the archive named.
int16_t replacedUnderGroup(const GroupState& g)
{
    for (const GroupConnection& c : g.connections)
        for (std::size_t i = 0; i < c.schemas.size(); ++i) {
            const std::shared_ptr<Archive> ar = c.schemas[i].lock();
            if (!ar || ar->gdb != c.db) continue; // attached, not in this group
            int moved = 0;
            if (sqlite3_file_control(c.db, schemaName(i).c_str(), SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
                moved = 0;
            struct stat sb;
            const bool there = ::stat(ar->ism.c_str(), &sb) == 0;
            if (!moved && there && sb.st_dev == ar->dev && sb.st_ino == ar->ino) continue;
            detail::noteFailure(there ? VmxCause::Replaced : VmxCause::Deleted, ar->ism);
            return there ? kDiskError : kMissing;
        }
    return kOk;
}

// Commits the group's connections in order (one, but for groups of more
// than eleven archives); a part that fails is rolled back with the parts
// after it. Returns the status.
int16_t commitGroup(GroupState& g)
{
    int16_t st = kOk;
    // Committed only under the holds of its periods: a holds' file deleted
    // or replaced since they were taken would let a command hold a period
    // alone through the new one, unaware of this group. They are taken
    // there too first (waiting for such a command), or the group is rolled
    // back.
    for (const auto& [folder, place] : g.holds) {
        st = detail::rinnovaGestione(folder, kBusyTimeoutMs);
        if (st != kOk) {
            rollbackGroup(g);
            return st;
        }
    }
    // Committed only into the files it took: an archive replaced or deleted
    // under the group (by hand, or by a program that ignores the holds)
    // would take the group's writes into a file no longer at its name while
    // the others keep theirs. The whole group is rolled back instead.
    if (st = replacedUnderGroup(g); st != kOk) {
        rollbackGroup(g);
        return st;
    }
    for (GroupConnection& c : g.connections) {
        st = execSql(c.db, "COMMIT");
        if (st != kOk) break;
    }
    endGroup(g);
    return st;
}

// Before a write: refuses it (the status) when another thread's group holds
// the archive's connection or this thread's group has failed, and begins the
// archive's transaction at the first write of this thread's group.
int16_t beforeWrite(const std::shared_ptr<Archive>& ar)
{
    Archive& a = *ar;
    // A scan of another thread on the archive's own connection: the write
    // is never made inside its read transaction.
    endScanRead(a);
    GroupState& g = tGroup;
    if (a.inTx && a.txThread != std::this_thread::get_id()) return kBusy;
    if (g.depth == 0 || (a.outsideGroups && !a.inTx)) return kOk;
    if (g.failed != kOk) return g.failed;
    if (a.inTx) return kOk;
    // While the group holds no lock it cannot be part of a cycle of waits:
    // it waits as long as a single write does. Holding others, it waits a
    // short time only, then gives everything up (see the notes above).
    static thread_local std::minstd_rand draw(static_cast<unsigned>(::getpid()) ^
                                              static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const int wait = g.archives.empty() ? kBusyTimeoutMs : kGroupWaitMs + static_cast<int>(draw() % kGroupWaitMs);
    return joinGroup(ar, wait);
}

// After a write: inside a group, a failure (any status but the answers 1 and
// 2, which changed nothing) rolls the whole group back.
int16_t afterWrite(Archive& a, int16_t st)
{
    if (a.inTx && st != kOk && st != kNotFound && st != kDuplicate) failGroup(tGroup, st);
    return st;
}

} // namespace

void VmxGroupBegin()
{
    std::lock_guard<std::mutex> lock(gMutex);
    // The numbers taken for the group's rows: their periods stay held until
    // it ends.
    if (tGroup.depth++ == 0) numbersToGroup(tGroup);
}

int16_t VmxGroupCommit()
{
    std::lock_guard<std::mutex> lock(gMutex);
    GroupState& g = tGroup;
    if (g.depth == 0) return kOk;
    if (--g.depth > 0) return g.failed;
    int16_t st = g.failed;
    if (st == kOk) st = commitGroup(g);
    else rollbackGroup(g);
    g.failed = kOk;
    return st;
}

void VmxGroupRollback(int16_t status)
{
    std::lock_guard<std::mutex> lock(gMutex);
    GroupState& g = tGroup;
    if (g.depth == 0) return;
    failGroup(g, status == kOk ? kBusy : status);
    if (--g.depth == 0) {
        endGroup(g);
        g.failed = kOk;
    }
}

int16_t VmxGroupTake(const std::vector<int32_t>& handles, int32_t* failed)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    GroupState& g = tGroup;
    if (failed) *failed = 0;
    if (g.depth == 0) return kOk;
    std::vector<std::pair<std::string, int32_t>> order;
    for (int32_t handle : handles) {
        Handle* h;
        int16_t st = g.failed != kOk ? g.failed : lookup(handle, h);
        if (st == kOk && h->ar->inTx && h->ar->txThread != std::this_thread::get_id()) st = kBusy;
        if (st != kOk) {
            if (failed) *failed = handle;
            failGroup(g, st);
            return st;
        }
        if (h->ar->outsideGroups || h->ar->inTx) continue;
        order.emplace_back(h->ar->ism, handle);
    }
    // One order for every group: two groups taking the same archives never
    // wait for each other in a cycle.
    std::sort(order.begin(), order.end());
    for (const auto& [path, handle] : order) {
        const std::shared_ptr<Archive>& ar = gHandles.find(handle)->second.ar;
        if (ar->inTx) continue; // two handles of one archive
        if (int16_t st = joinGroup(ar, kLockWaitMs)) {
            if (failed) *failed = handle;
            return st;
        }
    }
    return kOk;
}

int VmxGroupDepth()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return tGroup.depth;
}

int16_t VmxGroupStatus()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return tGroup.failed;
}

int16_t VmxOutsideGroups(int32_t handle)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    h->ar->outsideGroups = true;
    return kOk;
}

int16_t VmxCreate(const std::string& name, int keyLength, int flags, int, int, const std::string& layout)
{
    beginChange();
    // A new archive is built first as ".<name>.ISM.<machine>.<process>.<n>.tmp".
    if (!name.empty() && !detail::nameFits(name, 1 + 1 + hostName().size() + 1 + 10 + 1 + 10 + 4))
        return kPathTooLong;
    std::lock_guard<std::mutex> lock(gMutex);
    return createLocked(name, keyLength, flags, layout);
}

int16_t VmxOpen(const std::string& name, int, int, int32_t& handle)
{
    beginCall();
    if (!name.empty() && !detail::nameFits(name)) return kPathTooLong;
    std::lock_guard<std::mutex> lock(gMutex);
    return openLocked(name, handle);
}

int16_t VmxClose(int32_t handle)
{
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gHandles.find(handle);
    if (it == gHandles.end()) return kBadArgument;
    std::shared_ptr<Archive> ar = std::move(it->second.ar);
    if (gFound == &it->second) gFound = nullptr;
    gHandles.erase(it);
    releaseHandleLocks(*ar, handle);
    int16_t st = kOk;
    // An archive a group is writing stays open until the group ends.
    if (--ar->handles == 0 && !ar->inTx) {
        st = syncArchive(*ar);
        auto at = gArchives.find({ar->dev, ar->ino});
        if (at != gArchives.end() && at->second == ar) gArchives.erase(at);
        ar->close();
    }
    return st;
}

namespace {

// The handle of a read in index `index` (20 for an index the archive has
// not); with gMutex held.
int16_t readHandle(int32_t handle, int index, Handle*& h)
{
    if (int16_t st = lookup(handle, h)) return st;
    if (index < 0 || index > static_cast<int>(h->ar->layout.indexes.size())) return kBadArgument;
    return kOk;
}

int16_t get(int32_t handle, int index, int mode, const std::string& searchKey, std::string& indexKey,
            std::string& primaryKey, Record& record, std::size_t leading)
{
    beginCall();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = readHandle(handle, index, h)) return st;
    Archive& a = *h->ar;
    h->leading = leading;
    struct Intero {
        Handle& h;
        ~Intero() { h.leading = SIZE_MAX; }
    } intero{*h};
    switch (mode) {
    case 0:
    case 1:
        // A record asked by its key is read from the file now in the
        // archive's place (an archive kept open across a restore), looked
        // at once in a while: a reader of thousands of keys is not slowed.
        if (const auto ora = std::chrono::steady_clock::now(); ora - a.renewChecked > kAheadValidity) {
            a.renewChecked = ora;
            if (int16_t st = renewForReading(h->ar)) return st;
        }
        scanRead(h->ar);
        return readByKey(*h, a, index, searchKey, indexKey, primaryKey, record);
    case 2:
    case 4: scanRead(h->ar); return readStep(*h, a, index, mode == 2 ? +1 : -1, indexKey, primaryKey, record);
    default: return kBadArgument;
    }
}

} // namespace

int16_t VmxGet(int32_t handle, int index, int mode, const std::string& searchKey, std::string& indexKey,
               std::string& primaryKey, Record& record)
{
    return get(handle, index, mode, searchKey, indexKey, primaryKey, record, SIZE_MAX);
}

int16_t VmxGetLeading(int32_t handle, int index, int mode, const std::string& searchKey, std::string& indexKey,
                      std::string& primaryKey, Record& record, std::size_t leading)
{
    return get(handle, index, mode, searchKey, indexKey, primaryKey, record, leading);
}

int16_t VmxGetNextRows(int32_t handle, int index, ScanRows& rows)
{
    beginCall();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = readHandle(handle, index, h)) return st;
    Archive& a = *h->ar;
    scanRead(h->ar);
    int16_t st = retarget(*h, a, index);
    if (st == kOk) st = fillAhead(*h, a, index, +1);
    if (st != kOk) return st;
    handOverAhead(*h, a, index, rows);
    return kOk;
}

bool VmxOpenRow(const ScanRows& rows, const ScanRow& row, RecordView& view)
{
    const unsigned char* p = row.data;
    const unsigned char* end = p + row.size;
    if (!detail::openRecord(p, end)) return false;
    view.data = p;
    view.end = end;
    view.layout = rows.layout;
    return true;
}

namespace {

// Writes a record (VmxPut's modes) once beforeWrite has let the write go.
int16_t putRecord(Archive& a, const std::string& primaryKey, const Record& record, int mode)
{
    if (!detail::encodeRecord(a.layout, record, a.blob)) return afterWrite(a, kBadArgument);
    sqlite3_stmt* s = nullptr;
    if (int16_t st = writeStatement(a, mode, s)) return afterWrite(a, st);
    ResetOnExit reset{s};
    bindText(s, 1, cutKey(primaryKey, a.keyLength));
    sqlite3_bind_blob(s, 2, a.blob.data(), static_cast<int>(a.blob.size()), SQLITE_STATIC);
    for (std::size_t i = 0; i < a.layout.indexes.size(); ++i) {
        const IndexDef& def = a.layout.indexes[i];
        const std::string& text = std::get<std::string>(record[static_cast<std::size_t>(def.position)]);
        bindText(s, static_cast<int>(i) + 3, cutKey(text, def.length));
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) {
        if (mode == 2 && sqlite3_changes(a.conn()) == 0) return kNotFound;
        ++a.generation;
        return kOk;
    }
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY) return kDuplicate;
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return afterWrite(a, kBadArgument);
    return afterWrite(a, a.status(rc));
}

} // namespace

int16_t VmxPut(int32_t handle, const std::string& primaryKey, const Record& record, int mode)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    LoneHold alone;
    if (int16_t st = alone.take(h->ar)) return st;
    Archive& a = *h->ar;
    if (mode < 0 || mode > 2) return kBadArgument;
    if (int16_t st = beforeWrite(h->ar)) return st;
    return putRecord(a, primaryKey, record, mode);
}

int16_t VmxPutMany(int32_t handle, const std::vector<std::pair<std::string, Record>>& records)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    LoneHold alone;
    if (int16_t st = alone.take(h->ar)) return st;
    Archive& a = *h->ar;
    if (int16_t st = beforeWrite(h->ar)) return st;
    // Inside a group's transaction the writes join it; otherwise they are
    // one transaction of the archive's own connection.
    const bool own = !a.inTx;
    if (own)
        if (int16_t st = execSql(a.db, "BEGIN IMMEDIATE")) return st;
    int16_t st = kOk;
    for (const auto& [key, record] : records) {
        st = putRecord(a, key, record, 0);
        if (st != kOk) break;
    }
    if (own) {
        if (st == kOk) st = execSql(a.db, "COMMIT");
        if (st != kOk && !sqlite3_get_autocommit(a.db)) sqlite3_exec(a.db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++a.generation;
    }
    return st;
}

namespace {

constexpr int kRewriteAhead = 64;

// The stored record of `key` into a.stored (`found` false when there is
// none), for a rewrite of its fields. Inside a group, where nobody else can
// write the archive, the records after it in key order are read with it
// (one step each instead of a look-up each: the final balance rewrites
// every unit in key order) and served to the next rewrites while nothing
// else is written in the archive.
int16_t storedForRewrite(Archive& a, std::string_view key, bool& found)
{
    found = false;
    Statements& all = a.st();
    const bool good = a.inTx && a.rewriteGeneration == a.generation && !a.rewriteAhead.empty();
    if (good && a.rewriteNext < a.rewriteAhead.size() && key >= a.rewriteAhead[a.rewriteNext].first
        && key <= a.rewriteAhead.back().first) {
        // Within the rows read: there, or not in the archive at all.
        while (a.rewriteNext < a.rewriteAhead.size() && a.rewriteAhead[a.rewriteNext].first < key) ++a.rewriteNext;
        if (a.rewriteNext < a.rewriteAhead.size() && a.rewriteAhead[a.rewriteNext].first == key) {
            a.stored.swap(a.rewriteAhead[a.rewriteNext].second);
            ++a.rewriteNext;
            found = true;
        }
        return kOk;
    }
    if (!a.inTx || (good && key <= a.rewriteAhead.back().first)) {
        // Outside a group, or back to a record served already: this record
        // alone.
        if (int16_t st = prepare(a, all.byKey, [&] { return "SELECT data FROM " + a.sch() + ".records WHERE pk = ?1"; }))
            return st;
        ResetOnExit reset{all.byKey};
        bindText(all.byKey, 1, key);
        int rc = sqlite3_step(all.byKey);
        if (rc == SQLITE_DONE) return kOk;
        if (rc != SQLITE_ROW) return a.status(rc);
        a.stored.assign(columnView(all.byKey, 0));
        found = true;
        return kOk;
    }
    if (int16_t st = prepare(a, all.fromKey, [&] {
            return "SELECT pk, data FROM " + a.sch() + ".records WHERE pk >= ?1 ORDER BY pk LIMIT "
                   + std::to_string(kRewriteAhead);
        }))
        return st;
    a.rewriteAhead.clear();
    a.rewriteNext = 0;
    a.rewriteGeneration = UINT64_MAX;
    ResetOnExit reset{all.fromKey};
    bindText(all.fromKey, 1, key);
    int rc;
    while ((rc = sqlite3_step(all.fromKey)) == SQLITE_ROW)
        a.rewriteAhead.emplace_back(columnView(all.fromKey, 0), columnView(all.fromKey, 1));
    if (rc != SQLITE_DONE) {
        a.rewriteAhead.clear();
        return a.status(rc);
    }
    a.rewriteGeneration = a.generation;
    if (!a.rewriteAhead.empty() && a.rewriteAhead.front().first == key) {
        a.stored.swap(a.rewriteAhead.front().second);
        a.rewriteNext = 1;
        found = true;
    }
    return kOk;
}

} // namespace

int16_t VmxPutFields(int32_t handle, const std::string& primaryKey, const std::vector<std::pair<int, Value>>& fields)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    LoneHold alone;
    if (int16_t st = alone.take(h->ar)) return st;
    Archive& a = *h->ar;
    if (int16_t st = beforeWrite(h->ar)) return st;
    if (!detail::fieldsFit(a.layout, fields)) return afterWrite(a, kBadArgument);
    bool indexField = false;
    for (const auto& f : fields)
        for (const IndexDef& def : a.layout.indexes)
            if (def.position == f.first) indexField = true;

    // The stored record, copied out of the statement before anything is
    // written; the unchanged values of it are copied as they stand.
    const std::string_view key = cutKey(primaryKey, a.keyLength);
    Statements& all = a.st();
    bool trovato = false;
    if (int16_t st = storedForRewrite(a, key, trovato)) return afterWrite(a, st);
    if (!trovato) return kNotFound;
    // What was read ahead stays good after this record's own rewrite.
    const bool ahead = a.inTx && a.rewriteGeneration == a.generation;
    if (indexField) {
        // An index key changes with the field: the whole record is written,
        // its index keys with it.
        Record r;
        if (!detail::decodeRecord(a.layout, a.stored.data(), a.stored.size(), r)) return kDiskError;
        for (const auto& [position, v] : fields) r[static_cast<std::size_t>(position)] = v;
        if (detail::encodeRecord(a.layout, r, a.blob) && a.blob == a.stored) return kOk;
        const std::string pk(key);
        return putRecord(a, pk, r, 2);
    }
    switch (detail::spliceRecord(a.layout, a.stored.data(), a.stored.size(), fields, a.blob)) {
    case detail::SpliceResult::Ok: break;
    case detail::SpliceResult::Damaged: return kDiskError;
    case detail::SpliceResult::BadField: return afterWrite(a, kBadArgument);
    }
    // The same values again: the record stays as it is.
    if (a.blob == a.stored) return kOk;
    if (int16_t st = prepare(a, all.updateData,
                             [&] { return "UPDATE " + a.sch() + ".records SET data = ?2 WHERE pk = ?1"; }))
        return afterWrite(a, st);
    ResetOnExit reset{all.updateData};
    bindText(all.updateData, 1, key);
    sqlite3_bind_blob(all.updateData, 2, a.blob.data(), static_cast<int>(a.blob.size()), SQLITE_STATIC);
    int rc = sqlite3_step(all.updateData);
    sqlite3_reset(all.updateData);
    if (rc != SQLITE_DONE) return afterWrite(a, a.status(rc));
    ++a.generation;
    if (ahead) a.rewriteGeneration = a.generation;
    return kOk;
}

int16_t VmxDelete(int32_t handle, const std::string& primaryKey)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    LoneHold alone;
    if (int16_t st = alone.take(h->ar)) return st;
    Archive& a = *h->ar;
    if (int16_t st = beforeWrite(h->ar)) return st;
    Statements& all = a.st();
    if (int16_t st = prepare(a, all.remove, "DELETE FROM " + a.sch() + ".records WHERE pk = ?1"))
        return afterWrite(a, st);
    ResetOnExit reset{all.remove};
    bindText(all.remove, 1, cutKey(primaryKey, a.keyLength));
    int rc = sqlite3_step(all.remove);
    sqlite3_reset(all.remove);
    if (rc != SQLITE_DONE) return afterWrite(a, a.status(rc));
    if (sqlite3_changes(a.conn()) == 0) return kNotFound;
    ++a.generation;
    return kOk;
}

int16_t VmxBOF(int32_t handle, int index)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    if (index < 0 || index > static_cast<int>(h->ar->layout.indexes.size())) return kBadArgument;
    h->dropAhead();
    h->index = index;
    h->kind = Pos::Bof;
    h->key.clear();
    h->pk.clear();
    return kOk;
}

int16_t VmxLock(int32_t handle, const std::string& primaryKey)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    const std::shared_ptr<Archive> ar = h->ar;
    Archive& a = *ar;
    std::string key(cutKey(primaryKey, a.keyLength));
    auto it = a.lockHolders.find(key);
    if (it != a.lockHolders.end()) {
        it->second.insert(handle); // this process holds it already
        return kOk;
    }
    // The lock holds the archive's period for writing while it is held, and
    // goes on the file now in the archive's place: an operation moving the
    // period's archives is waited for (as a write waits), and none moves
    // them until the lock is let go.
    bool taken = false;
    if (int16_t st = holdPeriod(ar, kBusyTimeoutMs, taken)) return st;
    int64_t off = detail::lockOffset(key);
    auto bt = a.lockedBytes.find(off);
    if (bt == a.lockedBytes.end()) {
        if (int16_t st = setLockByte(a, off, F_WRLCK)) {
            if (taken) detail::lasciaGestione(a.holdFolder, a.holdPlace);
            return st;
        }
        a.lockedBytes[off] = 1;
    } else {
        ++bt->second; // another key of ours on the same byte
    }
    a.lockHolders[key].insert(handle);
    if (taken) a.heldKeys.insert(key);
    return kOk;
}

int16_t VmxUnlock(int32_t handle, const std::string& primaryKey)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    Archive& a = *h->ar;
    std::string key(cutKey(primaryKey, a.keyLength));
    auto it = a.lockHolders.find(key);
    if (it == a.lockHolders.end() || !it->second.erase(handle)) return kOk;
    if (it->second.empty()) {
        a.lockHolders.erase(it);
        releaseLock(a, key);
        // A counter's numbers are taken: its period stays held for their rows.
        if (a.heldKeys.erase(key)) {
            if (a.outsideGroups) keepForNumbers(a.holdFolder, a.holdPlace);
            else detail::lasciaGestione(a.holdFolder, a.holdPlace);
        }
    }
    return kOk;
}

void VmxEndNumbering()
{
    std::lock_guard<std::mutex> lock(gMutex);
    releaseNumbers();
}

int16_t VmxFlush(int32_t handle)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h;
    if (int16_t st = lookup(handle, h)) return st;
    return syncArchive(*h->ar);
}

int16_t VmxKill(const std::string& name)
{
    beginChange();
    std::lock_guard<std::mutex> lock(gMutex);
    if (name.empty()) return kBadArgument;
    if (!detail::nameFits(name)) return kPathTooLong;
    auto ism = detail::findPathNoCase(name + ".ISM");
    auto isd = detail::findPathNoCase(name + ".ISD");
    auto isf = detail::findPathNoCase(name + ".ISF");
    if (!ism && !isd && !isf) return kMissing;
    if (ism) {
        struct stat sb;
        if (statFile(*ism, sb)) {
            auto it = gArchives.find({sb.st_dev, sb.st_ino});
            if (it != gArchives.end()) {
                std::shared_ptr<Archive> ar = it->second;
                gArchives.erase(it);
                // A group of this thread writing it cannot commit any more.
                if (ar->inTx && ar->txThread == std::this_thread::get_id()) failGroup(tGroup, kMissing);
                ar->killed = true;
                ar->close();
            }
        }
    }
    int16_t st = kOk;
    for (const auto& p : {ism, isd, isf}) {
        if (p && ::unlink(p->c_str()) != 0 && errno != ENOENT && st == kOk) st = detail::failedOn(errno, *p);
    }
    if (ism && !detail::findPathNoCase(*ism)) detail::removeJournals(*ism);
    return st;
}

VmxScan::VmxScan() { ++tScanDepth; }

VmxScan::~VmxScan()
{
    if (--tScanDepth > 0) return;
    std::lock_guard<std::mutex> lock(gMutex);
    endScanReads();
}

void VmxScanPause()
{
    if (tScanned.empty()) return;
    std::lock_guard<std::mutex> lock(gMutex);
    endScanReads();
}

const Layout* VmxLayout(int32_t handle)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Handle* h = findHandle(handle);
    if (!h || h->ar->killed) return nullptr;
    return &h->ar->layout;
}


// The openings of VmxReadHold::take that may roll a commit back, one
// thread at a time.
static std::mutex gReadHoldMutex;

void VmxReadHold::release()
{
    // Ends each read transaction (nothing was written) and closes.
    for (void* p : held_) {
        sqlite3* db = static_cast<sqlite3*>(p);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    held_.clear();
    heldNames_.clear();
}

int16_t VmxReadHold::take(const std::vector<std::string>& ismFiles, int waitMs, bool write)
{
    beginChange();
    release();
    failed_.clear();
    notArchives_.clear();
    // The store's one order of archives (by path), as groups take theirs,
    // each with the name it was given by.
    std::vector<std::pair<std::string, std::string>> paths;
    for (const std::string& f : ismFiles) {
        auto p = detail::findPathNoCase(f);
        if (!p) {
            failed_ = f;
            return kMissing;
        }
        paths.emplace_back(*p, f);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                paths.end());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    std::minstd_rand pause(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr)));
    for (;;) {
        bool busy = false;
        std::vector<std::string> notDb;
        // SQLite rolls back a commit a crash left half-done in several
        // archives as the first read of each of them finds its journal, and
        // two threads doing so at once for archives of one commit fail each
        // other (each finding a journal, or their super-journal, just
        // removed by the other): archives with a journal that holds
        // something are opened by one thread of the process at a time.
        std::unique_lock<std::mutex> apertura(gReadHoldMutex, std::defer_lock);
        for (const auto& path : paths) {
            struct stat sb;
            if (::stat(detail::journalFile(path.first).c_str(), &sb) == 0 && sb.st_size > 0) {
                apertura.lock();
                break;
            }
        }
        for (const auto& [p, nome] : paths) {
            sqlite3* db = nullptr;
            int16_t st = openDatabase(p, false, db);
            if (st != kOk) {
                failed_ = p;
                release();
                return st;
            }
            // A short wait for each: a writer holding one archive while we
            // hold others could be waiting for us.
            sqlite3_busy_timeout(db, 100);
            int rc = sqlite3_exec(db,
                                  write ? "BEGIN IMMEDIATE; SELECT count(*) FROM sqlite_master;"
                                        : "BEGIN; SELECT count(*) FROM sqlite_master;",
                                  nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                held_.push_back(db);
                heldNames_.push_back(nome);
                continue;
            }
            const int base = rc & 0xff;
            st = statusOf(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // Nothing of the store can write a file it cannot read as a
            // database (a foreign file, or one damaged: overwritten, cut
            // short): there is no write of it to wait for.
            if (base == SQLITE_NOTADB || base == SQLITE_CORRUPT) {
                notDb.push_back(p);
                continue;
            }
            if (base == SQLITE_BUSY || base == SQLITE_LOCKED) {
                busy = true;
                failed_ = p;
                break;
            }
            failed_ = p;
            release();
            return st == kOk ? kDiskError : st;
        }
        if (apertura.owns_lock()) apertura.unlock();
        if (!busy) {
            failed_.clear();
            notArchives_ = std::move(notDb);
            return kOk;
        }
        release();
        if (std::chrono::steady_clock::now() >= deadline) return kBusy;
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + static_cast<int>(pause() % 40)));
    }
}

std::string VmxJournalFile(const std::string& ismFile) { return detail::journalFile(ismFile); }

// Opens `ismFile` through the store's file layer (so a commit a crash left
// half-done is rolled back, as for any reader) and checks that it is an
// archive of the store; on success `db` is open and the caller closes it.
static int16_t openStoreArchive(const std::string& ismFile, sqlite3*& db)
{
    db = nullptr;
    auto ism = detail::findPathNoCase(ismFile);
    if (!ism) return kMissing;
    int16_t st = openDatabase(*ism, false, db);
    if (st != kOk) return st;
    int keyLength = 0, flags = 0;
    Layout layout;
    st = readMeta(db, keyLength, flags, layout);
    if (st != kOk) {
        sqlite3_close(db);
        db = nullptr;
    }
    return st;
}

void VmxPeriodInUse(const std::string& folder, const std::string& codes, const std::vector<std::string>& archives)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gInUse = PeriodInUse{};
    if (folder.empty() || archives.empty()) return;
    std::string cartella;
    const long place = detail::postoGestione(folder + codes + archives.front(), cartella);
    struct stat sb;
    if (place <= 0 || ::stat(folder.c_str(), &sb) != 0) return;
    gInUse.folder = cartella;
    gInUse.dev = sb.st_dev;
    gInUse.ino = sb.st_ino;
    gInUse.place = place;
    gInUse.codes = codes;
    gInUse.archives = archives;
}

VmxPeriodState VmxPeriodInUseState()
{
    // Asked while a failure is being told: what the store noted of it stays.
    const VmxFailure before = VmxLastFailure();
    std::lock_guard<std::mutex> lock(gMutex);
    const VmxPeriodState s = gInUse.place < 0 ? VmxPeriodState{} : inUseState(gInUse, false);
    detail::restoreFailure(before);
    return s;
}

int16_t VmxIsArchive(const std::string& ismFile)
{
    beginCall();
    if (ismFile.empty()) return kBadArgument;
    sqlite3* db = nullptr;
    const int16_t st = openStoreArchive(ismFile, db);
    if (db) sqlite3_close(db);
    return st;
}

// The description of the archive open as `db`, as VmxDescription gives it.
static int16_t readDescription(sqlite3* db, int& keyLength, int& flags, std::string& layout)
{
    int16_t st = kOk;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT keylen, flags, layout FROM vmx_meta WHERE id = 1", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        keyLength = sqlite3_column_int(s, 0);
        flags = sqlite3_column_int(s, 1);
        const unsigned char* t = sqlite3_column_text(s, 2);
        layout = t ? reinterpret_cast<const char*>(t) : "";
    } else {
        st = rc == SQLITE_DONE ? kDiskError : statusOf(db, rc);
        if (st == kOk || st == kMissing) st = kDiskError;
    }
    sqlite3_finalize(s);
    return st;
}

int16_t VmxDescription(const std::string& ismFile, int& keyLength, int& flags, std::string& layout)
{
    beginCall();
    layout.clear();
    if (ismFile.empty()) return kBadArgument;
    sqlite3* db = nullptr;
    int16_t st = openStoreArchive(ismFile, db);
    if (st == kOk) st = readDescription(db, keyLength, flags, layout);
    if (db) sqlite3_close(db);
    return st;
}

// The first line of the database's own check (`pragma`, "integrity_check"
// or "quick_check"): "ok" when it is sound.
static int16_t databaseCheck(sqlite3* db, const char* pragma, std::string& answer)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, (std::string("PRAGMA ") + pragma).c_str(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            answer = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    int16_t st = rc == SQLITE_OK ? kOk : statusOf(db, rc);
    if (st == kOk && answer.empty()) st = kDiskError;
    return st;
}

// VmxCheck's answer for the archive open as `db`; its description, when
// it could be read, into `description` when given.
static int16_t checkArchive(sqlite3* db, std::string& answer, VmxReadHold::Description* description = nullptr)
{
    int keyLength = 0, flags = 0;
    Layout layout;
    std::string text;
    int16_t st = readMeta(db, keyLength, flags, layout, &text);
    if (st == kOk && description) *description = {keyLength, flags, text};
    if (st == kOk) st = databaseCheck(db, "quick_check", answer);
    if (st == kOk && answer == "ok") {
        // Every record against its checksum.
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT pk, data FROM records", -1, &s, nullptr);
        Record r;
        while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (detail::decodeRecord(layout, sqlite3_column_blob(s, 1),
                                     static_cast<std::size_t>(sqlite3_column_bytes(s, 1)), r)) {
                rc = SQLITE_OK;
                continue;
            }
            const unsigned char* pk = sqlite3_column_text(s, 0);
            answer = std::string("record \"") + (pk ? reinterpret_cast<const char*>(pk) : "") + "\" damaged";
            rc = SQLITE_DONE;
        }
        if (rc != SQLITE_DONE) {
            st = statusOf(db, rc);
            if (st == kOk) st = kDiskError;
        }
        sqlite3_finalize(s);
    }
    return st;
}

int16_t VmxCheck(const std::string& ismFile, std::string& answer, int& keyLength, int& flags, std::string& layout)
{
    beginCall();
    answer.clear();
    layout.clear();
    if (ismFile.empty()) return kBadArgument;
    sqlite3* db = nullptr;
    int16_t st = openStoreArchive(ismFile, db);
    if (st != kOk) return st;
    // The check and the description in one read of the archive: its lock
    // taken once, not at every statement.
    const bool letto = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    st = checkArchive(db, answer);
    if (st == kOk) st = readDescription(db, keyLength, flags, layout);
    if (letto) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return st;
}

int16_t VmxReadHold::check(const std::string& ismFile, std::string& answer, Description* description) const
{
    answer.clear();
    if (description) *description = {};
    for (std::size_t i = 0; i < held_.size(); ++i)
        if (heldNames_[i] == ismFile) return checkArchive(static_cast<sqlite3*>(held_[i]), answer, description);
    return kDiskError;
}

int16_t VmxRebuild(const std::string& name, std::string& answer)
{
    beginChange();
    answer.clear();
    if (name.empty()) return kBadArgument;
    if (!detail::nameFits(name)) return kPathTooLong;
    // Only an archive of the store is rebuilt.
    sqlite3* db = nullptr;
    int16_t st = openStoreArchive(name + ".ISM", db);
    if (st != kOk) return st;
    st = execSql(db, "REINDEX");
    if (st == kOk) st = databaseCheck(db, "integrity_check", answer);
    sqlite3_close(db);
    return st;
}

} // namespace vmx
