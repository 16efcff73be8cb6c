// The record store's files: names in any letter case, creation over an
// existing archive, deletion, damaged and foreign files, open-file limits,
// bad arguments; and the internals (record encoding, key cutting, statuses).
#include <gtest/gtest.h>

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/VmxTestUtil.h"

#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

using namespace vmxtest;

namespace {

// Drives the record store through its public calls on archives in temporary folders, checking the
// status codes, the files left on disk and the records read back, then calls the layer below for
// encoding, checksum, key cutting, status mapping and lock offsets. Many of the file tests start
// from makeArchive, which leaves a closed archive of numbered records that the test reopens,
// recreates, removes or damages behind the store's back. Some tests change the umask, resource
// limits or signal handling of the whole process, so they put them back before judging the result,
// or a failed check would spoil the tests that follow.
void makeArchive(const std::string& name, int records)
{
    ASSERT_EQ(vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kLayout), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    for (int i = 0; i < records; ++i) {
        char key[9];
        std::snprintf(key, sizeof key, "%08d", i);
        // For i = 300 the key is 00000300 and the first text is 00300, a zero and the key's last
        // four digits. Keys stay distinct and in numeric order, but the first texts would start
        // repeating past 9999 records.
        ASSERT_EQ(vmx::VmxPut(h, key, row("0" + std::string(key).substr(4), "20240101", std::string(100, 'x'), 1, i), 1),
                  0);
    }
    ASSERT_EQ(vmx::VmxClose(h), 0);
}

TEST(VmxFiles, CreateMakesThreeFilesAndOpenMatchesAnyLetterCase)
{
    zp::test::TempDir dir;
    // Each entry with x and a length declares an index on that field, so this layout has four
    // values and three indexes, the counts checked further down through VmxLayout.
    ASSERT_EQ(vmx::VmxCreate(dir.path() + "kra", 8, 0, 0, 0, "x8$,x5$,x13$,#"), 0);
    for (const char* ext : {".ISM", ".ISD", ".ISF"}) EXPECT_TRUE(fileExists(dir.path() + "kra" + ext)) << ext;
    int32_t a = 0, b = 0;
    ASSERT_EQ(vmx::VmxOpen(dir.path() + "Kra", 0, 3, a), 0);
    ASSERT_EQ(vmx::VmxOpen(dir.path() + "KRA", 0, 3, b), 0);
    vmx::Record r{std::string("20240101"), std::string("00001"), std::string("0000120240101"), 12.5};
    ASSERT_EQ(vmx::VmxPut(a, "00000001", r, 1), 0);
    std::string ik, pk;
    vmx::Record got;
    // Reading through the second handle, by the third index, shows that the two spellings opened
    // one archive: a record put through one handle is found at once through the other.
    ASSERT_EQ(vmx::VmxGet(b, 3, 1, "0000120240101", ik, pk, got), 0);
    EXPECT_EQ(pk, "00000001");
    EXPECT_EQ(std::get<double>(got[3]), 12.5);
    ASSERT_NE(vmx::VmxLayout(a), nullptr);
    EXPECT_EQ(vmx::VmxLayout(a)->indexes.size(), 3u);
    EXPECT_EQ(vmx::VmxLayout(a)->types.size(), 4u);
    EXPECT_EQ(vmx::VmxClose(a), 0);
    EXPECT_EQ(vmx::VmxClose(b), 0);
    // A handle closed once is no longer known: a second close answers 20, the bad argument status,
    // and asking for its layout gives a null pointer, so callers must check for null.
    EXPECT_EQ(vmx::VmxClose(b), 20);
    EXPECT_EQ(vmx::VmxLayout(b), nullptr);

    // Folders too: the data folder spelt in another case is the same folder.
    ASSERT_EQ(::mkdir((dir.path() + "Dati").c_str(), 0777), 0);
    // The empty entries before the first comma and after the last one are accepted by the layout
    // parser.
    ASSERT_EQ(vmx::VmxCreate(dir.path() + "Dati/001tab", 3, 0, 0, 0, ",x30$,%,A3#,"), 0);
    ASSERT_EQ(vmx::VmxOpen(dir.path() + "DATI/001TAB", 0, 3, a), 0);
    EXPECT_EQ(vmx::VmxClose(a), 0);
    // A created name reaches the existing files whatever its case.
    ASSERT_EQ(vmx::VmxCreate(dir.path() + "dati/001Tab", 3, 0, 0, 0, "$"), 0);
    // These checks tell the spellings apart on a file system that distinguishes letter case.
    // Creating dati/001Tab must resolve both the folder and the name to the existing Dati/001tab;
    // otherwise two archives differing by case would lie side by side and an opening could reach
    // either.
    EXPECT_FALSE(fileExists(dir.path() + "dati"));
    EXPECT_TRUE(fileExists(dir.path() + "Dati/001tab.ISM"));
    EXPECT_FALSE(fileExists(dir.path() + "Dati/001Tab.ISM"));
}

// A folder shared by a group: its members write the archives whatever the
// umask of the one who made them.
TEST(VmxFiles, FilesTakeWhatTheFolderGivesSoOtherUsersOfASharedFolderCanWrite)
{
    zp::test::TempDir dir;
    ::chmod(dir.path().c_str(), 0775);
    // With a umask of 022 a file asked for with mode 0666 would come out 0644, closed to the
    // group. The umask belongs to the whole process, so it is put back before the first check that
    // can leave the test.
    mode_t old = ::umask(022);
    int16_t st = vmx::VmxCreate(dir.path() + "condo", 3, 0, 0, 0, "x30$,$");
    ::umask(old);
    ASSERT_EQ(st, 0);
    for (const char* ext : {".ISM", ".ISD", ".ISF"}) {
        struct stat sb;
        ASSERT_EQ(::stat((dir.path() + "condo" + ext).c_str(), &sb), 0);
        // The folder's 0775 without its execute bits gives 0664: group members can write, others
        // can read.
        EXPECT_EQ(sb.st_mode & 0777, 0664u) << ext;
    }
}

TEST(VmxFiles, MissingArchivesAndFolders)
{
    zp::test::TempDir dir;
    int32_t h = 0;
    EXPECT_EQ(vmx::VmxOpen(dir.path() + "nothing", 0, 3, h), 13);
    // Creation does not make the missing folder: it answers 13, the same status as opening or
    // removing an archive that is not there.
    EXPECT_EQ(vmx::VmxCreate(dir.path() + "nofolder/edi", 5, 8192, 0, 0, "x2$,$"), 13);
    EXPECT_EQ(vmx::VmxKill(dir.path() + "nothing"), 13);
}

TEST(VmxFiles, CreateOverAnExistingArchiveMakesItEmpty)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "pr";
    makeArchive(name, 10);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    std::string ik, pk;
    vmx::Record r;
    // Moves the handle onto the first of the ten records, so that the reads after the recreation
    // also show that a position taken in the old archive does not bring back an old record.
    ASSERT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 0);
    // Recreated while this handle is open: the handle sees the new archive.
    ASSERT_EQ(vmx::VmxCreate(dir.path() + "PR", 10, 0, 0, 0, "&,$"), 0);
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 1);
    EXPECT_EQ(vmx::VmxGet(h, 0, 1, "00000003", ik, pk, r), 1);
    // The layout belongs to the archive and not to the moment of opening: the handle now sees the
    // two values of the new layout, and a record put through it must match that one.
    ASSERT_EQ(vmx::VmxLayout(h)->types.size(), 2u);
    EXPECT_EQ(vmx::VmxPut(h, "mc", vmx::Record{int32_t(5), std::string()}, 0), 0);
    EXPECT_EQ(vmx::VmxClose(h), 0);
    // Recreated while closed.
    ASSERT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, "&,$"), 0);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 1);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

TEST(VmxFiles, KillRemovesTheThreeFiles)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "mra";
    makeArchive(name, 3);
    ASSERT_EQ(vmx::VmxKill(dir.path() + "MRA"), 0);
    // The journal has to go with the three files. SQLite pairs a rollback journal with its
    // database by name, so one left behind could be played into the next archive made under this
    // name.
    for (const char* ext : {".ISM", ".ISD", ".ISF", ".ISM-journal"}) EXPECT_FALSE(fileExists(name + ext)) << ext;
    int32_t h = 0;
    EXPECT_EQ(vmx::VmxOpen(name, 0, 3, h), 13);
    EXPECT_EQ(vmx::VmxKill(name), 13);

    // Killed while open: the handle answers 13 and can still be closed.
    makeArchive(name, 3);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    // The removal must succeed with a record lock held through this handle, and the close further
    // down must still answer 0 although the locked file is gone.
    ASSERT_EQ(vmx::VmxLock(h, "00000001"), 0);
    ASSERT_EQ(vmx::VmxKill(name), 0);
    std::string ik, pk;
    vmx::Record r;
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 13);
    // A write through the orphaned handle must fail with 13 and must not bring the file back,
    // which the next check confirms: a store that opened its database in creating mode here would
    // leave an empty file.
    EXPECT_EQ(vmx::VmxPut(h, "1", row("a", "b"), 0), 13);
    EXPECT_FALSE(fileExists(name + ".ISM"));
    EXPECT_EQ(vmx::VmxClose(h), 0);
    // And made again from nothing.
    makeArchive(name, 2);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 0);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

TEST(VmxFiles, ForeignAndDamagedFilesGive14AndStayIntact)
{
    zp::test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string sqliteForeign;
    {
        const std::string path = dir.path() + "foreign.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES('precious');", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // The bytes are taken after the close, when the database is complete on disk, and are then
        // written under an archive's name to play the part of another program's data.
        sqliteForeign = fileBytes(path);
    }
    std::string garbage(5000, '\0');
    // A repeatable pattern with values from 0 to 250. Since 251 is prime and does not divide 7919,
    // each value turns up once in every 251 bytes, and the first byte, 0, already differs from an
    // SQLite header.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) % 251);
    // The explicit length of 16 keeps the zero byte that ends SQLite's header string; built
    // without it, the string would stop at 15 characters. The empty file matters because SQLite
    // itself takes a file of no bytes for a valid empty database, so the store has to refuse it by
    // a check of its own.
    const std::vector<Case> cases = {
        {"a text file", "This is not an archive.\r\nIt holds someone's notes.\r\n"},
        {"an empty file", ""},
        {"binary garbage", garbage},
        {"an SQLite database of another program", sqliteForeign},
        {"an SQLite header on garbage", std::string("SQLite format 3\0", 16) + garbage},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = dir.path() + "x" + std::to_string(++n);
        writeFile(name + ".ISM", c.bytes);
        int32_t h = 0;
        EXPECT_EQ(vmx::VmxOpen(name, 0, 3, h), 14);
        // Creation over an existing archive empties it, so it must first recognise the file as one
        // of the store's own. Here it has to answer 14 and leave every byte as it was, which the
        // comparison at the end of the loop verifies.
        EXPECT_EQ(vmx::VmxCreate(name, 8, 0, 0, 0, kLayout), 14);
        EXPECT_EQ(vmx::VmxOpen(name, 0, 3, h), 14);
        EXPECT_EQ(fileBytes(name + ".ISM"), c.bytes);
    }
}

TEST(VmxFiles, TruncatedOrOverwrittenArchivesNeverCrash)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "sd";
    makeArchive(name, 600);
    const std::string good = fileBytes(name + ".ISM");
    // Makes sure that each damaged stretch below lies wholly inside the file: the last starts at
    // 30000 and is 3000 bytes long. On a smaller file the loop would stop at its end and damage
    // less than intended, or nothing.
    ASSERT_GT(good.size(), 40000u);
    std::vector<std::string> damaged;
    damaged.push_back(good.substr(0, 4096));        // only the first page
    damaged.push_back(good.substr(0, good.size() / 2)); // half the file
    for (std::size_t at : {4096u, 8192u, 16384u, 30000u}) {
        std::string d = good;
        for (std::size_t i = at; i < at + 3000 && i < d.size(); ++i) d[i] = static_cast<char>(i * 31 % 256);
        damaged.push_back(d);
    }
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        SCOPED_TRACE("damage " + std::to_string(k));
        const std::string copy = dir.path() + "copy" + std::to_string(k);
        writeFile(copy + ".ISM", damaged[k]);
        int32_t h = 0;
        int16_t st = vmx::VmxOpen(copy, 0, 3, h);
        // Either answer is right: damage in what the opening reads is found at once, while damage
        // in a later page shows only when a read reaches it, which the loop over the indexes then
        // tries.
        ASSERT_TRUE(st == 0 || st == 14) << st;
        if (st != 0) continue;
        std::string ik, pk;
        vmx::Record r;
        for (int index = 0; index <= 2; ++index) {
            ASSERT_EQ(vmx::VmxBOF(h, index), 0);
            int reads = 0;
            // The archive held 600 records, so the bound of 1000 is reached only if damaged pages
            // send the scan round in circles. The loop then ends with status 0, which the check
            // below accepts, instead of hanging the test.
            while ((st = vmx::VmxGet(h, index, 2, "", ik, pk, r)) == 0 && ++reads < 1000) {
            }
            EXPECT_TRUE(st == 0 || st == 1 || st == 14) << st;
            st = vmx::VmxGet(h, index, 1, "00000300", ik, pk, r);
            EXPECT_TRUE(st == 0 || st == 1 || st == 14) << st;
        }
        EXPECT_EQ(vmx::VmxClose(h), 0);
    }
}

TEST(VmxFiles, ADamagedRecordReads14)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "sf";
    makeArchive(name, 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".ISM").c_str(), &db), SQLITE_OK);
    // Writes past the store, straight into its table. The 01 marks the earlier format, which has
    // no checksum, so the refusal has to come from reading the values: both FF bytes have the high
    // bit that announces a further byte, and none follows.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET data = x'01FFFF' WHERE pk = '00000001'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    std::string ik, pk;
    vmx::Record r;
    EXPECT_EQ(vmx::VmxGet(h, 0, 1, "00000001", ik, pk, r), 14);
    // Damage in one record is answered for that record alone; its neighbour in the same archive
    // still reads.
    EXPECT_EQ(vmx::VmxGet(h, 0, 1, "00000002", ik, pk, r), 0);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

TEST(VmxFiles, TooManyOpenFilesGives18)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "pp";
    makeArchive(name, 1);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> fds;
    // Takes every descriptor left under the limit, however many the process already had open, so
    // that the opening of the archive is the first thing to run short.
    for (;;) {
        int fd = ::dup(0);
        if (fd < 0) break;
        fds.push_back(fd);
    }
    int32_t h = 0;
    int16_t st = vmx::VmxOpen(name, 0, 3, h);
    // The descriptors are released and the limit restored before the status is judged: a failed
    // check leaves the function at once, and the tests after it would find no file to open.
    for (int fd : fds) ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_EQ(st, 18);
    // The refused opening leaves nothing half open behind it: with descriptors available again,
    // the same call succeeds.
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

TEST(VmxFiles, AFullDiskGives11AndLosesNothingWritten)
{
    // The file size limit stands in for a full disk: writes past it fail
    // (EFBIG) as they would with ENOSPC.
    zp::test::TempDir dir;
    const std::string name = dir.path() + "sd";
    makeArchive(name, 50);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    struct stat sb;
    ASSERT_EQ(::stat((name + ".ISM").c_str(), &sb), 0);
    // Going past the file size limit raises SIGXFSZ, whose default action ends the process.
    // Ignored, the write fails with EFBIG instead, and the store can turn that into a status.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    // Leaves 64 KiB above the present size. With texts of 3000 bytes at most about 21 records fit,
    // so some puts succeed and the failure comes long before the thousandth.
    low.rlim_cur = static_cast<rlim_t>(sb.st_size) + 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    int16_t st = 0;
    int written = 0;
    for (int i = 0; i < 1000 && st == 0; ++i) {
        // The keys run from Z1000000, eight characters like the numeric keys and distinct from
        // them, so each put adds a record and the later count can be exact.
        st = vmx::VmxPut(h, "Z" + std::to_string(1000000 + i), row("00077", "20240101", std::string(3000, 'f')), 1);
        if (st == 0) ++written;
    }
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(st, 11);
    EXPECT_GT(written, 0);
    EXPECT_EQ(vmx::VmxClose(h), 0);
    // Everything written before the failure is there, and the archive works.
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    std::string ik, pk;
    vmx::Record r;
    int n = 0;
    while ((st = vmx::VmxGet(h, 0, 2, "", ik, pk, r)) == 0) ++n;
    EXPECT_EQ(st, 1);
    // Exactly the puts that answered 0 are found: the failed one left no partial record, and none
    // of the earlier ones was lost with it.
    EXPECT_EQ(n, 50 + written);
    EXPECT_EQ(vmx::VmxPut(h, "Z9999999", row("00077", "20240101"), 1), 0);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

TEST(VmxFiles, BadArguments)
{
    zp::test::TempDir dir;
    EXPECT_EQ(vmx::VmxCreate(dir.path() + "a", 8, 0, 0, 0, "x$"), 20);
    EXPECT_EQ(vmx::VmxCreate(dir.path() + "a", 0, 0, 0, 0, "$"), 20);
    EXPECT_EQ(vmx::VmxCreate("", 8, 0, 0, 0, "$"), 20);
    // The layout and the key length are checked before anything is made, so a refused creation
    // leaves no file at the name.
    EXPECT_FALSE(fileExists(dir.path() + "a.ISM"));
    std::string ik, pk;
    vmx::Record r;
    const int32_t bad = 987654;
    // A number that was not given out as a handle answers 20 in each call, whatever the other
    // arguments are, and VmxLayout, which has no status to return, gives null.
    EXPECT_EQ(vmx::VmxClose(bad), 20);
    EXPECT_EQ(vmx::VmxGet(bad, 0, 2, "", ik, pk, r), 20);
    EXPECT_EQ(vmx::VmxPut(bad, "1", r, 0), 20);
    EXPECT_EQ(vmx::VmxDelete(bad, "1"), 20);
    EXPECT_EQ(vmx::VmxBOF(bad, 0), 20);
    EXPECT_EQ(vmx::VmxLock(bad, "1"), 20);
    EXPECT_EQ(vmx::VmxUnlock(bad, "1"), 20);
    EXPECT_EQ(vmx::VmxFlush(bad), 20);
    EXPECT_EQ(vmx::VmxLayout(bad), nullptr);
}

TEST(VmxFiles, LocksWithinOneProcess)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "pr";
    ASSERT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, "&,$"), 0);
    int32_t a = 0, b = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, a), 0);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, b), 0);
    // The workstation holds the lock: its handles do not exclude each other.
    EXPECT_EQ(vmx::VmxLock(a, "mc"), 0);
    EXPECT_EQ(vmx::VmxLock(a, "mc"), 0);
    EXPECT_EQ(vmx::VmxLock(b, "mc"), 0);
    EXPECT_EQ(vmx::VmxLock(a, "sd"), 0);
    EXPECT_EQ(vmx::VmxUnlock(a, "mc"), 0);
    EXPECT_EQ(vmx::VmxUnlock(a, "mc"), 0); // not held: nothing to do
    EXPECT_EQ(vmx::VmxUnlock(b, "mc"), 0);
    EXPECT_EQ(vmx::VmxUnlock(a, "sd"), 0);
    EXPECT_EQ(vmx::VmxFlush(a), 0);
    EXPECT_EQ(vmx::VmxClose(a), 0);
    EXPECT_EQ(vmx::VmxClose(b), 0);
}

// ---- internals ----

TEST(VmxDetail, RecordEncodingRoundTrips)
{
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout("x5$,$,%,&,#,A3$,A2#", l));
    // Each value sits on an edge: the lowest 16-bit and highest 32-bit integers, a text longer
    // than 127 bytes whose length takes two bytes, accented characters, a text with a zero byte
    // inside that would be cut if handled as a C string, and a NaN. The array entries A3$ and A2#
    // expand to three texts and two doubles, which makes ten values.
    vmx::Record r{std::string("00012"), std::string(300, 'z') + "città", int16_t(-32768), int32_t(2147483647), -0.1,
                  std::string(), std::string("a\0b", 3), std::string("x"), 1e300, -std::nan("")};
    std::string blob;
    ASSERT_TRUE(vmx::detail::encodeRecord(l, r, blob));
    vmx::Record back{int32_t(1)}; // storage of another shape is reused
    ASSERT_TRUE(vmx::detail::decodeRecord(l, blob.data(), blob.size(), back));
    ASSERT_EQ(back.size(), r.size());
    // Stops before the last value because NaN compares unequal even to itself; that one is tested
    // on its own below.
    for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_EQ(back[i], r[i]) << i;
    EXPECT_TRUE(std::isnan(std::get<double>(back.back())));
    // Every truncation of the blob, and a longer blob, is refused.
    for (std::size_t n = 0; n < blob.size(); ++n)
        EXPECT_FALSE(vmx::detail::decodeRecord(l, blob.data(), n, back)) << n;
    std::string longer = blob + "x";
    EXPECT_FALSE(vmx::detail::decodeRecord(l, longer.data(), longer.size(), back));
    EXPECT_EQ(vmx::emptyRecord(l).size(), 10u);
    ASSERT_TRUE(vmx::detail::encodeRecord(l, vmx::emptyRecord(l), blob));
    EXPECT_EQ(blob.size(), 5u + 10u); // format and checksum, then one byte for every empty value
    // A record written by the earlier format (no checksum) still reads.
    ASSERT_TRUE(vmx::detail::encodeRecord(l, r, blob));
    // Today's format puts a byte 2 and four checksum bytes before the values. Dropping those five
    // and putting a byte 1 in front gives the same values in the earlier format.
    const std::string v1 = std::string("\x01", 1) + blob.substr(5);
    ASSERT_TRUE(vmx::detail::decodeRecord(l, v1.data(), v1.size(), back));
    for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_EQ(back[i], r[i]) << i;
    // Any byte of today's format changed is refused.
    for (std::size_t i = 0; i < blob.size(); ++i) {
        std::string damaged = blob;
        // On the first byte the change turns format 2 into 3, which no reader knows. It does not
        // become 1, the earlier format, which would be read without a checksum.
        damaged[i] ^= 0x01;
        EXPECT_FALSE(vmx::detail::decodeRecord(l, damaged.data(), damaged.size(), back)) << i;
    }
}

// The bytes a record is stored as, value by value: what every archive
// written so far holds, and what every reader expects.
TEST(VmxDetail, RecordsAreEncodedByteForByteAsStored)
{
    auto bytes = [](std::initializer_list<int> b) {
        std::string s;
        for (int c : b) s.push_back(static_cast<char>(c));
        return s;
    };
    struct Encoded {
        const char* name;
        const char* layout;
        vmx::Value value;
        std::string values; // after the format byte and the checksum
    };
    // Numbers are stored seven bits at a time, lowest first, with the high bit set while more
    // follow. Signed integers are first folded so that small ones stay short: 0, -1, 1 become 0,
    // 1, 2, and -32768 becomes 65535, stored as ff ff 03. A text is its length in bytes, then the
    // bytes. A whole double is folded and then doubled, so its first byte is even: 1.0 gives 4,
    // -1.0 gives 2. Others start with 1 and carry their eight bytes, lowest first; -0.0 goes that
    // way or it would lose its sign.
    const std::vector<Encoded> cases = {
        {"empty text", "$", std::string(), bytes({0})},
        {"text", "$", std::string("città"), bytes({6, 'c', 'i', 't', 't', 0xc3, 0xa0})},
        {"text of 127 bytes", "$", std::string(127, 'a'), bytes({127}) + std::string(127, 'a')},
        {"text of 128 bytes", "$", std::string(128, 'a'), bytes({0x80, 0x01}) + std::string(128, 'a')},
        {"16-bit zero", "%", int16_t(0), bytes({0})},
        {"16-bit -1", "%", int16_t(-1), bytes({1})},
        {"16-bit lowest", "%", int16_t(-32768), bytes({0xff, 0xff, 0x03})},
        {"32-bit highest", "&", int32_t(2147483647), bytes({0xfe, 0xff, 0xff, 0xff, 0x0f})},
        {"32-bit given as 16-bit", "&", int16_t(64), bytes({0x80, 0x01})},
        {"double zero", "#", 0.0, bytes({0})},
        {"double one", "#", 1.0, bytes({4})},
        {"double minus one", "#", -1.0, bytes({2})},
        {"double given as 16-bit", "#", int16_t(3), bytes({12})},
        {"double 2^53", "#", 9007199254740992.0, bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x40})},
        {"double beyond 2^53", "#", 18014398509481984.0, bytes({1, 0, 0, 0, 0, 0, 0, 0x50, 0x43})},
        {"double negative zero", "#", -0.0, bytes({1, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {"double fraction", "#", 0.5, bytes({1, 0, 0, 0, 0, 0, 0, 0xe0, 0x3f})},
    };
    // zlib's CRC-32, bit by bit.
    auto crc = [](const std::string& s) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : s) {
            c ^= b;
            // The bracket is all ones when the lowest bit of c is set and zero otherwise, so the
            // polynomial is applied without a branch. The sum is worked out here apart from the
            // store's own routine, so an error there cannot hide by appearing on both sides of the
            // comparison.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    auto summed = [&](const std::string& values) {
        // The checksum covers the values but not the format byte, and is stored lowest byte first
        // after it.
        const uint32_t c = crc(values);
        return bytes({2, int(c & 0xff), int(c >> 8 & 0xff), int(c >> 16 & 0xff), int(c >> 24)}) + values;
    };
    std::string blob;
    for (const Encoded& e : cases) {
        vmx::Layout l;
        ASSERT_TRUE(vmx::parseLayout(e.layout, l)) << e.name;
        ASSERT_TRUE(vmx::detail::encodeRecord(l, vmx::Record{e.value}, blob)) << e.name;
        EXPECT_EQ(blob, summed(e.values)) << e.name;
    }
    // A whole record: the values one after the other, long enough for the
    // checksum's blocks of 64 bytes and a tail.
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout("x5$,$,%,&,#,A3#,$", l));
    const vmx::Record r{std::string("00012"), std::string(100, 'z'), int16_t(-1), int32_t(64), 1.0,
                        0.0, 0.5, -1.0, std::string("end")};
    ASSERT_TRUE(vmx::detail::encodeRecord(l, r, blob));
    // The values take 7 + 100 + 19 = 126 bytes, one block of 64 and a tail of 62. In the last part
    // 1 is the 16-bit -1, 80 01 the 32-bit 64, 4 the double 1.0, 0 the zero, the nine bytes from 1
    // to 3f the 0.5, and 2 the -1.0.
    EXPECT_EQ(blob, summed(bytes({5, '0', '0', '0', '1', '2', 100}) + std::string(100, 'z') +
                           bytes({1, 0x80, 0x01, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0xe0, 0x3f, 2, 3, 'e', 'n', 'd'})));
}

TEST(VmxDetail, LeadingValuesAreDecodedAlone)
{
    vmx::Layout l, primi;
    ASSERT_TRUE(vmx::parseLayout("x5$,$,%,&,#,A3$,A2#", l));
    ASSERT_TRUE(vmx::parseLayout("x5$,$,%", primi));
    const vmx::Record r{std::string("00012"), std::string(300, 'z'), int16_t(-7), int32_t(70000), 2.5,
                        std::string("a"), std::string(), std::string("c"), 1.0, 0.0};
    std::string blob, testa;
    ASSERT_TRUE(vmx::detail::encodeRecord(l, r, blob));
    ASSERT_TRUE(vmx::detail::encodeRecord(primi, vmx::Record(r.begin(), r.begin() + 3), testa));
    vmx::Record back;
    // Runs from no value at all to one more than the record holds. Asking for too many gives the
    // whole record, and the reused vector must come back with exactly the values asked for, not
    // with some left from the round before.
    for (std::size_t k = 0; k <= r.size() + 1; ++k) {
        ASSERT_TRUE(vmx::detail::decodeRecord(l, blob.data(), blob.size(), back, k)) << k;
        ASSERT_EQ(back.size(), std::min(k, r.size())) << k;
        for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], r[i]) << k << " " << i;
    }
    // The checksum covers the whole record: a cut one is refused even when
    // only its first values are asked for.
    for (std::size_t n = 0; n < blob.size(); ++n) EXPECT_FALSE(vmx::detail::decodeRecord(l, blob.data(), n, back, 3)) << n;
    // A record of the earlier format (no checksum): three values cut inside
    // them are refused, the rest of it is not read.
    const std::string v1 = std::string("\x01", 1) + blob.substr(5);
    // The length of a format byte and the first three values: the five header bytes of testa
    // become one. Here 1 + 6 + 302 + 1 = 310, so cuts up to 309 bytes are refused and from 310 on
    // the three values are read.
    const std::size_t testa1 = testa.size() - 4;
    for (std::size_t n = 0; n < v1.size(); ++n)
        EXPECT_EQ(vmx::detail::decodeRecord(l, v1.data(), n, back, 3), n >= testa1) << n;
}

TEST(VmxDetail, TheChecksumIsZlibsCrc32AtEveryLengthAndAlignment)
{
    // Records stored by earlier versions carry zlib's CRC-32: whatever way
    // it is computed, it must be that one, for every length (the folding
    // takes blocks of 16 and the rest byte by byte) and start in memory.
    std::vector<unsigned char> bytes(70000);
    // A fixed non-zero start makes the same bytes on every run; from zero the shifts and exclusive
    // ors below would give zeros for ever.
    uint64_t s = 0x9E3779B97F4A7C15ull;
    for (unsigned char& b : bytes) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        b = static_cast<unsigned char>(s);
    }
    auto zlib = [](const unsigned char* p, std::size_t n) {
        return static_cast<uint32_t>(crc32(0L, p, static_cast<uInt>(n)));
    };
    for (std::size_t n = 0; n < 1100; ++n)
        for (std::size_t start : {0, 1, 7, 8, 15}) {
            ASSERT_EQ(vmx::detail::checksum(bytes.data() + start, n), zlib(bytes.data() + start, n))
                << n << " at " << start;
        }
    for (std::size_t n : {4095, 4096, 4097, 65536, 69000})
        ASSERT_EQ(vmx::detail::checksum(bytes.data() + 3, n), zlib(bytes.data() + 3, n)) << n;
    // All zeros and all ones, where a wrong fold shows too.
    const std::vector<unsigned char> zeri(5000, 0), uni(5000, 0xff);
    EXPECT_EQ(vmx::detail::checksum(zeri.data(), zeri.size()), zlib(zeri.data(), zeri.size()));
    EXPECT_EQ(vmx::detail::checksum(uni.data(), uni.size()), zlib(uni.data(), uni.size()));
}

TEST(VmxDetail, NumbersRoundTripExactly)
{
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout("#,%,&", l));
    // Covers both stored forms and the border between them at 2^53, in either sign. Infinities
    // have no integer form and must take the eight-byte one, and the smallest denormal would
    // vanish if rounded to a whole number.
    const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 1234.5678, 100.0, -100.0, 9007199254740992.0,
                              -9007199254740992.0, 9007199254740994.0, 1e300, -1e-300,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(), 4.9e15 + 0.5};
    const int16_t smalls[] = {0, 1, -1, 32767, -32768};
    const int32_t bigs[] = {0, 1, -1, 2147483647, int32_t(-2147483647 - 1), 70000};
    std::string blob;
    vmx::Record back;
    for (double d : doubles)
        for (int16_t s : smalls)
            for (int32_t b : bigs) {
                // The double comes first because it takes one to nine bytes, so the two integers
                // after it are read from different places; a wrong length for the double would
                // show in them as well.
                ASSERT_TRUE(vmx::detail::encodeRecord(l, vmx::Record{d, s, b}, blob));
                ASSERT_TRUE(vmx::detail::decodeRecord(l, blob.data(), blob.size(), back));
                double got = std::get<double>(back[0]);
                EXPECT_EQ(std::memcmp(&got, &d, sizeof d), 0) << d; // bit for bit, -0.0 included
                EXPECT_EQ(std::get<int16_t>(back[1]), s);
                EXPECT_EQ(std::get<int32_t>(back[2]), b);
            }
    // A 16-bit field whose stored number is out of range is damage.
    vmx::Layout wide, narrow;
    ASSERT_TRUE(vmx::parseLayout("&", wide));
    ASSERT_TRUE(vmx::parseLayout("%", narrow));
    // A 32-bit 70000 is a well-formed number with a valid checksum, but the 16-bit reader must
    // refuse it. Cut to 16 bits it would pass unnoticed as 4464.
    ASSERT_TRUE(vmx::detail::encodeRecord(wide, vmx::Record{int32_t(70000)}, blob));
    EXPECT_FALSE(vmx::detail::decodeRecord(narrow, blob.data(), blob.size(), back));
}

TEST(VmxDetail, KeysAreCutByCharacter)
{
    struct Case {
        std::string text;
        int n;
        std::string cut;
    };
    // The limit counts characters, not bytes: "città" has five characters in six bytes, so 5 keeps
    // it whole and 4 stops before the accented letter. In UTF-8 the byte e0 would open a sequence
    // of three, but the x after it cannot continue one, so it stands alone. A shorter text comes
    // back as it is, without padding.
    const std::vector<Case> cases = {
        {"0001220240101", 5, "00012"}, {"00012", 5, "00012"}, {"0001", 5, "0001"},     {"", 3, ""},
        {"abc", 0, ""},                {"città", 4, "citt"}, {"città", 5, "città"},  {"èèè", 2, "èè"},
        {"aèb", 2, "aè"},              {"\xe0xy", 2, "\xe0x"}, // a Windows-1252 byte counts as one character
    };
    for (const Case& c : cases) EXPECT_EQ(vmx::detail::cutKey(c.text, c.n), c.cut) << c.text << " " << c.n;
}

TEST(VmxDetail, StatusesOfSqliteAndSystemErrors)
{
    using vmx::detail::statusFromSqlite;
    struct Case {
        int rc;
        int sys;
        int16_t status;
    };
    // The SQLite code alone does not decide: a database that cannot be opened gives 13 if the file
    // is missing, 18 if descriptors ran out and 14 if access is denied. A failed read with EMFILE
    // is likewise 18, and running out of memory inside an input or output error stays 12, not the
    // 14 of a disk fault.
    const std::vector<Case> cases = {
        {SQLITE_OK, 0, 0},
        {SQLITE_FULL, 0, 11},
        {SQLITE_IOERR_WRITE, ENOSPC, 11},
        {SQLITE_NOMEM, 0, 12},
        {SQLITE_IOERR_NOMEM, 0, 12},
        {SQLITE_CANTOPEN, ENOENT, 13},
        {SQLITE_CANTOPEN, EMFILE, 18},
        {SQLITE_CANTOPEN, ENFILE, 18},
        {SQLITE_CANTOPEN, EACCES, 14},
        {SQLITE_IOERR_READ, EIO, 14},
        {SQLITE_IOERR_READ, EMFILE, 18},
        {SQLITE_CORRUPT, 0, 14},
        {SQLITE_NOTADB, 0, 14},
        {SQLITE_READONLY, 0, 14},
        {SQLITE_BUSY, 0, vmx::kBusy},
        {SQLITE_TOOBIG, 0, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(statusFromSqlite(c.rc, c.sys), c.status) << c.rc << " " << c.sys;
    EXPECT_EQ(vmx::detail::statusFromErrno(ENOSPC), 11);
    EXPECT_EQ(vmx::detail::statusFromErrno(EMFILE), 18);
    EXPECT_EQ(vmx::detail::statusFromErrno(ENOMEM), 12);
    EXPECT_EQ(vmx::detail::statusFromErrno(EIO), 14);
}

TEST(VmxDetail, LockBytesAreSpreadAndNeverZero)
{
    std::set<int64_t> seen;
    for (const char* k : {"mc", "sd", "sf", "mca", "mcc", "mfo", "conto", "mra", "bp", "versione"}) {
        int64_t off = vmx::detail::lockOffset(k);
        EXPECT_GT(off, 0);
        EXPECT_LT(off, int64_t(1) << 31);
        seen.insert(off);
    }
    // Ten keys must give ten offsets: two keys sharing one would make the lock of one record hold
    // up the other.
    EXPECT_EQ(seen.size(), 10u);
}

} // namespace

TEST(VmxFiles, AFolderPathTooLongForTheSystemAnswersItsOwnStatus)
{
    // Folders whose path is longer than a file's full name may be: for the
    // database layer (512) and for the system (4096); a name too long for
    // one folder (255).
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    struct Caso {
        std::size_t cartella;
        std::size_t nome;
    };
    // In the last case the folder is short and the name long: 250 characters and .ISM make 254,
    // within the 255 a folder allows, but the -journal that SQLite adds makes 262.
    for (const Caso c : {Caso{600, 2}, Caso{5000, 2}, Caso{10, 250}}) {
        SCOPED_TRACE(std::to_string(c.cartella) + " " + std::to_string(c.nome));
        std::string cartella = dir.path() + "l";
        while (cartella.size() < c.cartella) cartella += "/" + std::string(std::min<std::size_t>(200, c.cartella - cartella.size()), 'a');
        std::error_code ec;
        // The error is dropped on purpose: the system cannot make the folder of 5000 bytes, and
        // the calls below must answer kPathTooLong whether the folder exists or not, instead of
        // reporting it missing.
        std::filesystem::create_directories(cartella, ec);
        const std::string name = cartella + "/" + std::string(c.nome, 's');
        int32_t h = 0;
        EXPECT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, "&,$"), vmx::kPathTooLong);
        EXPECT_EQ(vmx::VmxOpen(name, 0, 0, h), vmx::kPathTooLong);
        EXPECT_EQ(vmx::VmxKill(name), vmx::kPathTooLong);
    }
    // Just within the database layer's bound, an archive is made and opened.
    std::string cartella = dir.path() + "m";
    while (cartella.size() < 440) cartella += "/" + std::string(std::min<std::size_t>(100, 440 - cartella.size()), 'b');
    std::filesystem::create_directories(cartella);
    int32_t h = 0;
    // The folder's path has 440 or 441 bytes, so with /sd.ISM-journal the longest name comes to
    // about 456, still under 512.
    ASSERT_EQ(vmx::VmxCreate(cartella + "/sd", 10, 0, 0, 0, "&,$"), 0);
    ASSERT_EQ(vmx::VmxOpen(cartella + "/sd", 0, 0, h), 0);
    EXPECT_EQ(vmx::VmxPut(h, "K", vmx::Record{int32_t(1), std::string("x")}, 1), 0);
    vmx::VmxClose(h);
}

TEST(VmxFiles, IsArchiveTellsAnArchiveOfTheStoreFromAnyOtherFile)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_EQ(vmx::VmxCreate(dir.path() + "sd", 10, 0, 0, 0, "&,$"), 0);
    writeFile(dir.path() + "testo.ISM", "non un archivio");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() + "altro.ISM").c_str(), &db), SQLITE_OK);
        // SQLite writes nothing to a new file until something is stored, so the table is what
        // makes this a real database, sound but without the store's own marks.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    struct Caso {
        const char* file;
        int16_t stato;
    };
    // A file that is there but is not the store's gives kDiskError, a name with no file gives
    // kMissing, and SD.ism shows that the extension too is matched in any letter case.
    for (const Caso c : {Caso{"sd.ISM", vmx::kOk}, Caso{"SD.ism", vmx::kOk}, Caso{"testo.ISM", vmx::kDiskError},
                         Caso{"altro.ISM", vmx::kDiskError}, Caso{"manca.ISM", vmx::kMissing}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(vmx::VmxIsArchive(dir.path() + c.file), c.stato);
    }
}
