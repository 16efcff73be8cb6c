// The record store: keyed record archives with secondary indexes and record
// locks, kept in SQLite. Every archive is three files, its name followed by
// ".ISM", ".ISD" and ".ISF". Every operation returns a status:
//   0 success; 1 not found / end of scan / no such key to delete;
//   2 duplicate primary key on insert; 13 archive missing on open;
//   11 disk full; 12 out of memory; 14 disk error (damaged or foreign file);
//   18 too many open files; 20 bad argument (unknown handle, record not
//   matching the layout, bad layout string); 84 the record lock is held by
//   another process (VmxLock); 85 the archive stayed busy (another process
//   kept it locked) for longer than the store waits; 22 the archive's path
//   is longer than the system (or the database layer) lets a file's name be.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vmx {

// Element types of a layout string.
enum class FieldType : uint8_t { Text, Int16, Int32, Double };

// One value of a record: texts are UTF-8 inside the program.
using Value = std::variant<std::string, int16_t, int32_t, double>;

// A record is the flat list of its values in layout order; an array element
// "A901#" contributes 901 consecutive values.
using Record = std::vector<Value>;

// A layout string parsed: the flat list of value types and the secondary
// indexes (index n = the n-th "x"/"X" field, its flat position and length).
struct IndexDef {
    int position = 0;     // flat position of the field in the record
    int length = 0;       // key length of the index
    bool unique = false;  // declared with "X"
};
struct Layout {
    std::vector<FieldType> types;
    std::vector<IndexDef> indexes; // indexes[0] is index 1
};

// Parses a layout string ("x30$,&,A901#", "####$$"). Returns false on a
// malformed string.
bool parseLayout(const std::string& text, Layout& out);

// A record of the layout's shape with every value empty/zero.
Record emptyRecord(const Layout& layout);

constexpr int16_t kOk = 0;
constexpr int16_t kNotFound = 1;
constexpr int16_t kDuplicate = 2;
constexpr int16_t kDiskFull = 11;
constexpr int16_t kOutOfMemory = 12;
constexpr int16_t kMissing = 13;
constexpr int16_t kDiskError = 14;
constexpr int16_t kTooManyFiles = 18;
constexpr int16_t kBadArgument = 20;
constexpr int16_t kPathTooLong = 22;
constexpr int16_t kLocked = 84;
constexpr int16_t kBusy = 85;

// The longest the store waits for another process's lock of an archive (or
// the record layer for a counter's record lock) before it gives up with 85.
constexpr int kLockWaitMs = 10000;

// The data folder that the workstations share (each under its own path):
// the store names the files inside it relative to it in its journals, so a
// commit that a crash interrupted on one workstation is finished or rolled
// back correctly by any other. Set once at start-up; empty: none. Every
// process that opens the folder names it so (one that does not cannot find
// the super-journal of a commit another left half-done). The journals also
// carry the identity of their archive: the one of the folder it was made in
// (its file "zeplano-vmx.id", made the first time the store works there),
// kept inside the archive as well, so that journals of another data folder
// copied in are never played into this one's archives, and a folder whose
// file was lost or replaced still knows its own journals.
void VmxSharedFolder(const std::string& folder);

// Why the calling thread's last failure in the store failed, where its
// status does not say it. The store answers 14 for a disk that failed and
// for a damaged or foreign file, and also for
//   NotWritable: a file or folder this user may not write (its
//     permissions, a read-only mount or share): `folder` is the folder
//     that could not be written, `file` the file of it that failed;
//   FileNotWritable: a file of a folder this user may write, that the
//     file's own permissions keep this user from opening or writing (made
//     by another user for himself alone, a lock file of mode 0000): `file`
//     is that file (an archive's journal, when it is the journal and not
//     the archive), `folder` its folder;
//   UnknownJournal: an archive made before the store kept its folder's
//     identity inside it, beside a commit left half-done (`file`, its
//     journal, in `folder`) under another identity than the one of the
//     folder's file "zeplano-vmx.id" (the file lost, unreadable or replaced
//     by another folder's, or the journal copied in from elsewhere): the
//     archive is not opened, since nothing tells whether that commit is
//     its own, to be rolled back, or a foreign one, never to be played;
//   Link: a file of the store (an archive's file, a journal, a temporary
//     file, the operations' files "zeplano-operazioni.lck" and
//     "zeplano.log") found as a symbolic link (`file`, in `folder`): the
//     store never opens its files through a link, so that nothing is read
//     or written where a link planted in a shared folder points, nor a
//     file made there;
//   Held: the period of the archive (or the folder) is held by a command
//     of another workstation that must have it alone (a consolidation
//     reading it, a restore replacing its archives), and it kept it for
//     longer than the store waits (the answer is 85): `workstation` and
//     `description` say which command and where, as it wrote them (empty
//     when it could not be known), `folder` the data folder;
//   Interrupted: an operation on the period's archives (a restore, a
//     deletion) was interrupted while it moved them and must be completed
//     first (the answer is 85): the next start of the program, or the next
//     operation on them, completes it; `folder` the data folder;
//   Deleted: the archive `file` was deleted (its period or condominium, on
//     another workstation) after it was opened (the answer is 13): nothing
//     was written, nor a file made in its place.
//   LockNotWritable: the folder's file of the holds of its periods
//     ("zeplano-gestioni.lck") or of its operations
//     ("zeplano-operazioni.lck"), `file`, is there but this user may not
//     write it (another user's file that the others may only read): the
//     command that must hold a period alone, or run an operation, is not
//     run (14). Writers hold their periods through it all the same;
//   NotAFile: such a file found as a folder (or anything but a file: a
//     named pipe, a socket, a device) in its place: nothing that needs it
//     is done, no write of a period either, since no hold of it can be
//     taken (14); and so an archive's database, its journal or its lock
//     file (`file`), which is neither written nor waited on (14);
//   HoldLost: the file of the holds was deleted or replaced while a command
//     held a period alone through it (`file`): another workstation may have
//     written the period meanwhile through the file now at its name, so a
//     command that read the period to carry it does not carry it (14). The
//     hold is taken again on the file now there.
//   Replaced: the archive `file` was replaced by another file (a restore,
//     a copy by hand) while a group wrote it (the answer is 14): the whole
//     group was rolled back, nothing written anywhere.
//   Foreign: a file found at the name of one the store makes and writes
//     (an archive's database or journal, the operations' file
//     "zeplano-operazioni.lck", an operation's folder, a lock or log file)
//     that the store did not make: one with other names as well (a hard
//     link planted there, by which a write would change that other file),
//     or none of this process's where it had just made its own. It is never
//     opened for writing, nor its owner or permissions changed, and what
//     needed it is not done (14); `file` names it.
//   LeftBehind: an operation's folder (`file`) that holds what another
//     user left there, which no operation holds and which could not be
//     moved aside (VmxOperazione.h): the operation is not run (14).
//   Incomplete: the period this process works in no longer stands (see
//     VmxPeriodInUse): a write of it is refused (13).
// Set by each call that works on files (opening, creating, reading,
// writing, locking, deleting, a group's taking and commit) when it fails,
// None when the failure was of another kind; the calls made after a
// failure to end the work (closing, unlocking, a group's rollback, the
// later writes and the commit of a group that failed) leave it as it is.
enum class VmxCause : uint8_t {
    None,
    NotWritable,
    FileNotWritable,
    UnknownJournal,
    Link,
    Held,
    Interrupted,
    Deleted,
    LockNotWritable,
    NotAFile,
    HoldLost,
    Foreign,
    Replaced,
    LeftBehind,
    // A folder the program keeps in the data folder (file: its path) that
    // stands there and that this user may not write in: another user's.
    FolderNotWritable,
    // The period this process works in (VmxPeriodInUse) no longer stands
    // as the program makes a period: `file` is what is wrong with it (see
    // VmxPeriodState); nothing was written (the answer is 13).
    Incomplete
};
struct VmxFailure {
    VmxCause cause = VmxCause::None;
    std::string folder;
    std::string file;
    std::string workstation; // Held: the machine holding the period
    std::string description; // Held: what holds it
};
VmxFailure VmxLastFailure();
// Puts back a failure read with VmxLastFailure, once calls made only to
// tell the user about it (a look at a file it names) are done.
void VmxRestoreLastFailure(const VmxFailure& failure);

// What keeps a period from standing as the program makes a period: each of
// its archives has its three files (".ISM", ".ISD", ".ISF", in any letter
// case) as plain files, and the archive of its record (the first of its
// archives) is a database the store reads as its own.
enum class PeriodFault : uint8_t {
    None,
    Missing,    // `file` is not there (named as the program names it)
    NotAFile,   // at `file` stands a link, a folder, a named pipe...
    NotArchive, // `file`, the record's database, is no archive of the store
    NotReadable, // `file`, the record's database, is one this user may not read
};
struct VmxPeriodState {
    PeriodFault fault = PeriodFault::None;
    std::string file;
};

// The period this process works in: its codes `codes` (condominium and
// period, "00101") in the data folder `folder` (ending with its separator),
// and the short names of its archives (`archives`, that of its record
// first), as it stood when it was chosen. From then on every write of one
// of its archives (a group's, a write on its own, a record lock) checks,
// under the period's hold, that it still stands: one that no longer does
// (an archive removed or replaced by hand by another user) takes no write,
// which is refused (13, the cause Incomplete) without anything written. The
// lock and marker files of an archive whose database is there are made
// again first, as opening it makes them. An empty `folder`: no period.
void VmxPeriodInUse(const std::string& folder, const std::string& codes, const std::vector<std::string>& archives);
// Whether the period in use stands now, as a write would find it (a lock
// or marker file missing beside its archive's database counts as there:
// the write makes it again): None when it does, and when no period is in
// use. Nothing is made or changed.
VmxPeriodState VmxPeriodInUseState();

// Creates an empty archive. An archive that exists already is made empty
// anew with the key length and layout given (14, and the files untouched,
// when what exists is not an archive of the store). Names match files and
// folders without regard to letter case.
int16_t VmxCreate(const std::string& name, int keyLength, int flags, int reserved1, int reserved2,
                  const std::string& layout);
int16_t VmxOpen(const std::string& name, int option1, int option2, int32_t& handle);
int16_t VmxClose(int32_t handle);
// mode 0/1: equal key (position left at the key, or before the first greater
// key); 2: next; 4: previous. On 0 fills indexKey, primaryKey and record.
int16_t VmxGet(int32_t handle, int index, int mode, const std::string& searchKey,
               std::string& indexKey, std::string& primaryKey, Record& record);
// The same read giving only the first `leading` values of the record (fewer
// when the layout has fewer): a scan that needs a few leading fields of long
// records does not decode the rest of them.
int16_t VmxGetLeading(int32_t handle, int index, int mode, const std::string& searchKey, std::string& indexKey,
                      std::string& primaryKey, Record& record, std::size_t leading);
// The values of a stored record as the store keeps them, in layout order,
// its checksum checked (VmxOpenRow): read one by one with RecordReader
// (VmxValori.h), while the rows it was opened from hold their bytes.
struct RecordView {
    const unsigned char* data = nullptr; // the first value
    const unsigned char* end = nullptr;  // past the last one
    const Layout* layout = nullptr;      // the archive's
};
// The records read ahead for a scan, handed over together: the bytes are
// the caller's (nothing the handle does afterwards, nor its closing, moves
// them), each row's primary key and stored record ranges of them.
struct ScanRow {
    std::string_view pk;
    const unsigned char* data = nullptr; // the record as stored
    std::size_t size = 0;
};
struct ScanRows {
    std::vector<ScanRow> rows;
    const Layout* layout = nullptr; // the archive's
    // The bytes (kept from batch to batch, never cleared byte by byte).
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
};
// The records that follow the handle's position in index `index`, as many
// as one read ahead takes (those VmxGet mode 2 would give one at a time),
// the position left on the last of them: 0 with at least one row, 9 past
// the last record.
int16_t VmxGetNextRows(int32_t handle, int index, ScanRows& rows);
// A row's record for reading, its checksum checked: false when damaged.
bool VmxOpenRow(const ScanRows& rows, const ScanRow& row, RecordView& view);
// mode 1 insert (2 when the key exists), 2 rewrite (1 when missing), 0 write.
int16_t VmxPut(int32_t handle, const std::string& primaryKey, const Record& record, int mode);
// Writes several records of one archive (mode 0 each) in one commit: all
// of them or none. Inside a group's transaction on the archive they join the
// group. Returns 0 or the failure's status.
int16_t VmxPutMany(int32_t handle, const std::vector<std::pair<std::string, Record>>& records);
// Rewrites some values of a stored record, each given as (flat position in
// the record, value), leaving the others as they are: the record stored is
// the one VmxGet, changing those values and VmxPut mode 2 would store, with
// the same group and write rules. Without an index field among them only
// the record's changed values are put in place (its index keys untouched);
// values equal to the stored ones write nothing. 1 when the key is missing
// (nothing written); 20 for a position outside the record or a value not
// fitting its field; 14 when the stored record is damaged: nothing is
// written and, as after a failed read, a group goes on.
int16_t VmxPutFields(int32_t handle, const std::string& primaryKey, const std::vector<std::pair<int, Value>>& fields);
int16_t VmxDelete(int32_t handle, const std::string& primaryKey);
int16_t VmxBOF(int32_t handle, int index);
// Record lock across processes and workstations; non-zero (84) at once while
// another process holds it. The lock belongs to the process: its handles do
// not exclude each other, and a lock taken through two handles is held until
// both release it. Released by VmxUnlock, by closing the handle, or when the
// holding process ends. While it is held it holds the archive's period for
// writing, as a write does: a command holding the period alone (a restore,
// a deletion, a consolidation) is waited for (then 85, the cause Held), the
// lock goes on the file now in the archive's place (13, the cause Deleted,
// when the period was deleted), and no command replaces the file until the
// lock is let go.
int16_t VmxLock(int32_t handle, const std::string& primaryKey);
// The hold of the period that a counter's lock (an archive marked with
// VmxOutsideGroups) took outlives the lock: it is kept for the rows written
// with the numbers taken, until the thread's next group ends (committed or
// rolled back) or its next write outside a group (of another archive) is
// done, so that no command replaces the period's archives between the
// numbers and their rows.
int16_t VmxUnlock(int32_t handle, const std::string& primaryKey);
// Lets go the holds that the calling thread keeps for numbers it took and
// has not written rows with (the program waits for the user: nothing it
// does holds a period any more).
void VmxEndNumbering();
// Outside a group every write is committed (seen by other processes, and on
// the disk: safe from a crash of the program, of the system or a power cut)
// when VmxPut or VmxDelete returns, and so is a group's commit: VmxFlush
// has nothing left to force to the disk and only answers the handle's
// status.
int16_t VmxFlush(int32_t handle);
// Deletes the archive's files; 13 when there are none.
int16_t VmxKill(const std::string& name);

// The names in the folder `folder` (of files, folders or anything else)
// that match `pattern` without regard to ASCII letter case, character by
// character: '#' stands for a digit, '?' for any character, a final '*'
// for whatever follows, and any other character for itself in either case
// ("#####ges.ism": "00102ges.ISM", "00102GES.ism"). In byte order. They
// come from the listing of the folder the store keeps for its openings,
// read again when the folder changed since, as for them: what another
// workstation made, deleted or renamed there is in the answer at the next
// call. A pattern beginning with characters that have no letter case (a
// condominium's digits, "001##ges.ism") is matched against the names
// beginning with them alone, not the whole folder. 0; 13 when the folder
// is missing (or no folder), 14 when it cannot be read (`names` empty).
int16_t VmxFolderNames(const std::string& folder, const std::string& pattern, std::vector<std::string>& names);

// Groups of writes of the calling thread (the record layer's
// GruppoScritture). While a group is open, every VmxPut and VmxDelete of the
// thread joins it: the first write to an archive begins a transaction on it
// (waiting a bounded time for another process's write lock, see Vmx.cpp),
// reads on that archive see the group's own writes, and nothing is seen by
// other processes or survives a crash until VmxGroupCommit commits every
// archive written. A write that fails with a status other than 1 and 2 (the
// answers "not found" and "duplicate key", which change nothing) rolls the
// whole group back at once; the later writes of the group then answer that
// same status without writing, and so does VmxGroupCommit. Archives marked
// with VmxOutsideGroups (the counters) never join a group.
// Opens a group, or enters the one already open (depth + 1). Every
// VmxGroupBegin is matched by one VmxGroupCommit or one VmxGroupRollback,
// each leaving one level.
void VmxGroupBegin();
// Leaves one level. At the outermost level commits every archive written
// (returns 0 or the failure's status; the group is closed either way); at an
// inner level only returns the group's status so far.
int16_t VmxGroupCommit();
// Rolls the whole group back at once (from any level) and leaves one level;
// the levels still open answer the group's failure status from then on (the
// status given when no write had failed).
void VmxGroupRollback(int16_t status = kBusy);
// Depth of the calling thread's group (0: no group).
int VmxGroupDepth();
// The status of the calling thread's group: 0 while every write succeeded.
int16_t VmxGroupStatus();
// Takes the write locks of the archives of these handles for the calling
// thread's group now, before the group reads the records it is going to
// change (a balance, a period record, a unit's totals): no other process
// can change them until the group ends, so an update read under the lock is
// never lost. The archives are taken in the store's one order (by their
// path), each waited for at most kLockWaitMs; archives the group holds
// already are skipped. Returns 0, or the status (85 when another process
// kept an archive for longer than the wait) with `failed` set to the handle
// whose archive could not be taken; the whole group is then rolled back.
// Outside a group it does nothing and answers 0.
int16_t VmxGroupTake(const std::vector<int32_t>& handles, int32_t* failed = nullptr);
// Marks the archive of a handle (for every handle of it in this process):
// its writes commit at once even inside a group.
int16_t VmxOutsideGroups(int32_t handle);

// The reads of a scan under one read lock of each archive. While the
// calling thread holds a VmxScan (they nest), its first read of an archive
// through the archive's own connection begins a read transaction that the
// scan's later reads of it share, instead of each read taking and letting
// go of the archive's lock and looking at its file again: the scan sees
// every archive it reads as of one moment, and another process's commit
// to one of them waits until the scan ends (as for any reader, at most
// kLockWaitMs). The transactions end when the outermost VmxScan ends, at
// VmxScanPause, and before anything else the thread asks of the store
// (a write, a group taking an archive, a record lock, a creation or a
// deletion of an archive, a read hold): the reads after it begin new
// ones. An archive busy at a read answers as it does outside a scan.
class VmxScan {
public:
    VmxScan();
    ~VmxScan();
    VmxScan(const VmxScan&) = delete;
    VmxScan& operator=(const VmxScan&) = delete;
};
// Lets go of the calling thread's scan transactions now (before the
// program waits for the user: a message, a window of its own); the scan's
// next reads take their archives again.
void VmxScanPause();

// The layout an open archive was created with (for the record layer's checks).
const Layout* VmxLayout(int32_t handle);

// A read of several archives as of one moment (the backup's, a period or an
// archive at a time): while it holds them, no other connection or
// workstation can be half-way through writing any of them, and a commit that
// a crash left half-done in them has been rolled back first, exactly as the
// store rolls it back whoever opens the folder (through the store's own file
// layer). Each archive held keeps a file open. The read locks are taken all
// together or not at all: when one archive is being written, those already
// taken are let go (so the writer can finish) and the whole set is asked
// again, for at most `waitMs`. Holds may be taken on several threads of a
// process; each is then used by one thread at a time.
class VmxReadHold {
public:
    VmxReadHold() = default;
    ~VmxReadHold() { release(); }
    VmxReadHold(const VmxReadHold&) = delete;
    VmxReadHold& operator=(const VmxReadHold&) = delete;

    // Holds the archives of these database files (".ISM"; names matched
    // without regard to letter case). Returns 0 when every one is held;
    // otherwise none is held and the answer is 85 (another process kept an
    // archive written for longer than the wait) or the status of the file
    // that failed (13 missing, 14 unreadable), named by failed(). A file that
    // the database does not read as one at all (no archive of the store, or
    // one damaged beyond that: nothing of the store can write it) is not
    // held, and listed by notArchives(); VmxCheck tells whether a file held
    // is sound. With
    // `write` the write locks are held instead: no other connection or
    // workstation can begin writing them until they are let go, and one
    // that is writing them is waited for (what deletes or replaces the
    // files of archives in use).
    int16_t take(const std::vector<std::string>& ismFiles, int waitMs = kLockWaitMs, bool write = false);
    void release();
    const std::string& failed() const { return failed_; }
    const std::vector<std::string>& notArchives() const { return notArchives_; }
    // Checks a file held (named as it was given to take) as VmxCheck does,
    // with the same answers, within the hold: what is checked is what is
    // held. A file not held (not one of them, or not read as a database at
    // all) answers 14. The description the archive holds (as VmxDescription
    // gives it), read in the same look, goes into `description` when given
    // (all empty when it could not be read).
    struct Description {
        int keyLength = 0;
        int flags = 0;
        std::string layout;
    };
    int16_t check(const std::string& ismFile, std::string& answer, Description* description = nullptr) const;

private:
    std::vector<void*> held_;
    std::vector<std::string> heldNames_; // of each one held: the name it was given by
    std::string failed_;
    std::vector<std::string> notArchives_;
};

// Whether the database file `ismFile` (".ISM", matched without regard to
// letter case) is an archive of the store: it opens through the store's
// file layer (a commit a crash left half-done in it rolled back first) and
// holds the store's description with a layout. 0 when it is; 13 missing; 14
// not an archive of the store (a damaged or foreign file); 85 another
// process kept it busy. Nothing of it stays open.
int16_t VmxIsArchive(const std::string& ismFile);

// The description an archive of the store holds: its key length, creation
// flags and record layout as given at its creation. Statuses as for
// VmxIsArchive. Nothing of it stays open.
int16_t VmxDescription(const std::string& ismFile, int& keyLength, int& flags, std::string& layout);

// Checks an archive without changing it: whether the database file
// `ismFile` (".ISM", matched without regard to letter case) is an archive of
// the store whose pages all read as the database wrote them and whose every
// record matches its checksum. 0 with `answer` "ok" when it is sound, or
// the first fault found; 13 missing; 14 not an archive of the store or not
// readable as one (a foreign, emptied, overwritten or truncated file); 85
// another process kept it busy. When it is sound, the archive's
// description (as VmxDescription gives it) comes with the answer: the
// archive is opened once for both.
int16_t VmxCheck(const std::string& ismFile, std::string& answer, int& keyLength, int& flags, std::string& layout);

// The file that holds the journal of an archive's database file (".ISM"):
// its name followed by the archive's identity (its data folder's, kept
// inside it), so that a journal copied in from another folder is never
// played here. What moves or deletes an archive's files moves or deletes
// this one with them.
std::string VmxJournalFile(const std::string& ismFile);

// Rebuilds the indexes of an archive (name without extension, matched
// without regard to letter case) and checks the whole database: `answer`
// is "ok" when it is sound, otherwise the first fault found. Returns 0, or
// 13 (missing), 14 (not an archive of the store, unreadable), 85 (another
// process kept it busy), 11/12.
int16_t VmxRebuild(const std::string& name, std::string& answer);

} // namespace vmx
