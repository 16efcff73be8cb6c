// A group's commit is atomic across its archives: a process killed at each
// sync of the commit leaves the three archives all written or all as
// before, also when the archives are looked at through another path to the
// same folder (another workstation's mount point); a damaged page inside a
// long record reads as a damaged archive.
#include <gtest/gtest.h>

#include "platform/vmx/Vmx.h"
#include "platform/VmxTestUtil.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sys/mount.h>
#include <unistd.h>

using namespace vmxtest;

namespace {

std::string makeThree(const std::string& dir, const std::string& leaf)
{
    const std::string name = dir + leaf;
    EXPECT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, "&,$"), 0);
    int32_t h = 0;
    EXPECT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    EXPECT_EQ(vmx::VmxPut(h, "K0", vmx::Record{int32_t(1), std::string("old")}, 1), 0);
    vmx::VmxClose(h);
    return name;
}

// Runs the helper with the crash hook set to `sync` (0: none).
std::string runCommit(int sync, const std::string& value, const std::string& shared,
                      const std::vector<std::string>& names, int& exitCode)
{
    if (sync > 0) ::setenv("ZEPLANO_VMX_CRASH_AT_SYNC", std::to_string(sync).c_str(), 1);
    Child c({helper("group_helper"), "commit", value, shared, names[0], names[1], names[2]});
    ::unsetenv("ZEPLANO_VMX_CRASH_AT_SYNC");
    std::string line = c.readLine(20000);
    exitCode = c.wait();
    return line;
}

std::string show(const std::string& shared, const std::vector<std::string>& names)
{
    Child c({helper("group_helper"), "show", shared, names[0], names[1], names[2]});
    std::string line = c.readLine(20000);
    c.wait();
    return line;
}

// Kills the commit at every one of its syncs in turn, looking at the
// archives after each kill through `look` (another path to the same files,
// or the same); returns how many kills left the old values and how many the
// new ones. Any mixture fails the test.
std::pair<int, int> killAtEverySync(const std::string& writeRoot, const std::string& lookRoot,
                                    const std::function<std::string(const std::vector<std::string>&)>& look)
{
    int before = 0, after = 0;
    for (int sync = 1; sync < 200; ++sync) {
        SCOPED_TRACE(sync);
        std::filesystem::remove_all(writeRoot + "z");
        std::filesystem::create_directories(writeRoot + "z");
        std::vector<std::string> names;
        for (const char* leaf : {"z/ca", "z/cb", "z/cc"}) names.push_back(makeThree(writeRoot, leaf));
        int code = 0;
        const std::string line = runCommit(sync, "7", writeRoot, names, code);
        std::vector<std::string> seen;
        for (const char* leaf : {"z/ca", "z/cb", "z/cc"}) seen.push_back(lookRoot + leaf);
        const std::string state = look(seen);
        if (code == 0) {
            // The commit ended before reaching this sync: every sync was tried.
            EXPECT_EQ(line, "committed 0");
            EXPECT_EQ(state, "7 7 7");
            EXPECT_GT(before, 0);
            EXPECT_GT(after, 0);
            return {before, after};
        }
        EXPECT_EQ(code, 128 + SIGKILL);
        if (state == "1 1 1") ++before;
        else if (state == "7 7 7") ++after;
        else ADD_FAILURE() << "torn group: " << state;
    }
    ADD_FAILURE() << "the commit never ended";
    return {before, after};
}

} // namespace

TEST(VmxAtomic, AProcessKilledAtAnySyncOfACommitLeavesAllOfTheGroupOrNone)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    auto [before, after] = killAtEverySync(dir.path(), dir.path(), [&](const std::vector<std::string>& n) {
        return show(dir.path(), n);
    });
    // Kills before the commit point and after it were both met.
    EXPECT_GT(before + after, 3);
}

TEST(VmxAtomic, ACommitInterruptedOnOneWorkstationIsRecoveredByAnotherMountingTheFolderElsewhere)
{
    // Two paths to one folder: the writer's, and the one of a workstation
    // that mounts the share elsewhere. As root the second is a bind mount
    // seen from a mount namespace where the writer's path does not exist
    // (as on another machine); otherwise a symbolic link.
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string real = dir.path() + "server/";
    const std::string other = dir.path() + "mount/";
    std::filesystem::create_directories(real);
    std::filesystem::create_directories(other);
    bool bound = ::geteuid() == 0 && ::mount(real.c_str(), other.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (!bound) {
        std::filesystem::remove(other.substr(0, other.size() - 1));
        std::filesystem::create_directory_symlink(real, other.substr(0, other.size() - 1));
    }
    const bool canHide = bound && std::system("command -v unshare >/dev/null 2>&1") == 0;
    auto look = [&](const std::vector<std::string>& n) {
        if (!canHide) return show(other, n);
        // Another workstation: the writer's path hidden under an empty folder.
        const std::string out = dir.path() + "shown";
        const std::string cmd = "unshare -m sh -c 'mount -t tmpfs none \"" + real + "\" && exec \"" +
                                helper("group_helper") + "\" show \"" + other + "\" \"" + n[0] + "\" \"" + n[1] +
                                "\" \"" + n[2] + "\"' > \"" + out + "\" 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        std::string line;
        std::getline(in, line);
        return line;
    };
    killAtEverySync(real, other, look);
    if (bound) ::umount2(other.c_str(), MNT_DETACH);
}

namespace {

// Whether a file is a journal or a super-journal of the store.
bool journalOrSuper(const std::filesystem::path& p)
{
    const std::string n = p.filename().string();
    return n.find("-journal") != std::string::npos || n.find("-mj") != std::string::npos;
}

// Gives an archive's database the header an archive made before the
// identity was kept inside the archives has: user_version 1 and
// application_id "ZPVM" where the identity is kept now.
void asBeforeTheIdentity(const std::string& ism)
{
    std::fstream f(ism, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(60);
    f.write("\x00\x00\x00\x01", 4);
    f.seekp(68);
    f.write("ZPVM", 4);
    ASSERT_TRUE(f.good()) << ism;
}

} // namespace

TEST(VmxAtomic, JournalsFromAnotherFolderAreNeverPlayedAndAFolderCopiedWholeOrOldRollsBackItsOwnCommit)
{
    // A commit killed at each of its syncs in folder "a"; then, before
    // anything opens "a":
    //   foreign: a's journals and super-journal copied beside the archives
    //            of the same names in folder "b" (values 5);
    //   whole:   "a" copied whole, its identity file with it;
    //   old:     "a" copied as a folder of before the identity would hold it
    //            (the journals under SQLite's own names, no identity file,
    //            the archives' headers without it).
    namespace fs = std::filesystem;
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::vector<std::string> leaves{"z/ca", "z/cb", "z/cc"};
    auto in = [&](const std::string& root) {
        std::vector<std::string> n;
        for (const std::string& l : leaves) n.push_back(root + l);
        return n;
    };
    bool finished = false;
    int foreign = 0;
    for (int sync = 1; sync < 200 && !finished; ++sync) {
        SCOPED_TRACE(sync);
        const std::string a = dir.path() + "a/", b = dir.path() + "b/", whole = dir.path() + "whole/",
                          old = dir.path() + "old/";
        for (const std::string& r : {a, b, whole, old}) fs::remove_all(r);
        fs::create_directories(a + "z");
        fs::create_directories(b + "z");
        for (const std::string& l : leaves) {
            makeThree(a, l);
            makeThree(b, l);
        }
        int code = 0;
        ASSERT_EQ(runCommit(0, "5", b, in(b), code), "committed 0");
        runCommit(sync, "7", a, in(a), code);
        ASSERT_TRUE(code == 0 || code == 128 + SIGKILL) << code;
        finished = code == 0;

        fs::copy(a, whole, fs::copy_options::recursive);
        fs::copy(a, old, fs::copy_options::recursive);
        fs::remove(old + "z/zeplano-vmx.id");
        for (const auto& e : fs::directory_iterator(old + "z")) {
            if (!journalOrSuper(e.path())) continue;
            const std::string n = e.path().string();
            ASSERT_GT(n.size(), 16u);
            fs::rename(n, n.substr(0, n.size() - 16)); // the folder's identity taken off
        }
        for (const std::string& l : leaves) asBeforeTheIdentity(old + l + ".ISM");
        for (const auto& e : fs::directory_iterator(a + "z"))
            if (journalOrSuper(e.path()) && fs::file_size(e.path()) > 0) {
                fs::copy_file(e.path(), b + "z/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
                ++foreign;
            }

        EXPECT_EQ(show(b, in(b)), "5 5 5");
        const std::string state = show(a, in(a));
        EXPECT_TRUE(state == "1 1 1" || state == "7 7 7") << state;
        EXPECT_EQ(show(whole, in(whole)), state);
        EXPECT_EQ(show(old, in(old)), state);
        EXPECT_TRUE(fileExists(old + "z/zeplano-vmx.id"));
    }
    EXPECT_TRUE(finished);
    // Hot journals of "a" were met.
    EXPECT_GT(foreign, 0);
}

TEST(VmxAtomic, AZeroedPageInsideALongRecordReadsAsADamagedArchive)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string name = dir.path() + "pp";
    ASSERT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, "&,$,$"), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    std::string note;
    for (int i = 0; i < 3000; ++i) note += static_cast<char>('a' + i % 26);
    ASSERT_EQ(vmx::VmxPut(h, "P1", vmx::Record{int32_t(1), std::string("Rossi Mario"), note}, 1), 0);
    ASSERT_EQ(vmx::VmxPut(h, "P2", vmx::Record{int32_t(2), std::string("Bianchi"), std::string("short")}, 1), 0);
    vmx::VmxClose(h);

    // The last overflow page of the long record, zeroed on the disk.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".ISM").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT max(pageno) FROM dbstat WHERE pagetype = 'overflow'", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int page = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    ASSERT_GT(page, 1);
    {
        std::fstream f(name + ".ISM", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
        const std::string zeros(4096, '\0');
        f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }

    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    std::string ik, pk;
    vmx::Record r;
    EXPECT_EQ(vmx::VmxGet(h, 0, 0, "P1", ik, pk, r), vmx::kDiskError);
    // A scan stops there too, and the record beside it is still good.
    EXPECT_EQ(vmx::VmxGet(h, 0, 0, "P2", ik, pk, r), 0);
    EXPECT_EQ(std::get<std::string>(r[2]), "short");
    vmx::VmxBOF(h, 0);
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), vmx::kDiskError);
    vmx::VmxClose(h);
}
