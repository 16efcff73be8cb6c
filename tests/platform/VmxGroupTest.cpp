// Groups of writes in the record store: what another process sees while a
// group is open, a writing process killed half-way, two processes writing
// groups at once, two groups waiting for each other, a read-only data
// folder, and the temporary files of an interrupted creation.
#include <gtest/gtest.h>

#include "platform/vmx/Vmx.h"
#include "platform/VmxTestUtil.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "support/MessaggiRegistrati.h"

#include <chrono>
#include <map>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace vmxtest;

namespace {

constexpr const char* kSmall = "&,$"; // a number and a text, keys of 10

// Every record of an archive: key -> "number text".
std::map<std::string, std::string> contents(const std::string& name)
{
    std::map<std::string, std::string> out;
    int32_t h = 0;
    if (vmx::VmxOpen(name, 0, 3, h) != 0) return {{"<open failed>", ""}};
    std::string ik, pk;
    vmx::Record r;
    vmx::VmxBOF(h, 0);
    while (vmx::VmxGet(h, 0, 2, "", ik, pk, r) == 0)
        out[pk] = std::to_string(std::get<int32_t>(r[0])) + " " + std::get<std::string>(r[1]);
    vmx::VmxClose(h);
    return out;
}

std::string makeSmall(const std::string& dir, const std::string& leaf, int rows)
{
    const std::string name = dir + leaf;
    EXPECT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, kSmall), 0);
    int32_t h = 0;
    EXPECT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    for (int i = 0; i < rows; ++i)
        EXPECT_EQ(vmx::VmxPut(h, "K" + std::to_string(i), vmx::Record{int32_t(i), std::string("old")}, 1), 0);
    vmx::VmxClose(h);
    return name;
}

std::string childLine(Child& c, int ms = 20000) { return c.readLine(ms); }

} // namespace

TEST(VmxGroups, AnotherProcessSeesNothingOfAGroupUntilItCommits)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string a = makeSmall(dir.path(), "ga", 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(a, 0, 3, h), 0);
    {
        zp::GruppoScritture gruppo;
        ASSERT_EQ(vmx::VmxPut(h, "X", vmx::Record{int32_t(7), std::string("mine")}, 1), 0);
        // This process reads its own write at once...
        std::string ik, pk;
        vmx::Record r;
        ASSERT_EQ(vmx::VmxGet(h, 0, 1, "X", ik, pk, r), 0);
        EXPECT_EQ(std::get<std::string>(r[1]), "mine");
        // ...another does not, and is not kept waiting.
        Child get({helper("counter_helper"), "get", a, "X"});
        EXPECT_EQ(childLine(get), "1 ");
        EXPECT_EQ(get.wait(), 0);
        ASSERT_EQ(gruppo.Conferma(), 0);
    }
    Child get({helper("counter_helper"), "get", a, "X"});
    EXPECT_EQ(childLine(get), "0 mine");
    EXPECT_EQ(get.wait(), 0);
    vmx::VmxClose(h);
}

TEST(VmxGroups, AWritingProcessKilledInsideAGroupLeavesEveryArchiveAsBefore)
{
    // Killed after each number of writes spread over three archives:
    // inserts and rewrites, the first archive touched once or many times.
    for (int writes : {1, 2, 3, 4, 7, 30}) {
        SCOPED_TRACE(writes);
        MemoryDir dir;
        ASSERT_FALSE(dir.path().empty());
        const std::string a = makeSmall(dir.path(), "ka", 30), b = makeSmall(dir.path(), "kb", 30),
                          c = makeSmall(dir.path(), "kc", 30);
        const auto before = std::vector{contents(a), contents(b), contents(c)};
        Child w({helper("group_helper"), "abandon", std::to_string(writes), a, b, c});
        ASSERT_EQ(childLine(w), "written");
        w.killHard();
        EXPECT_EQ(w.wait(), 128 + SIGKILL);
        EXPECT_EQ(contents(a), before[0]);
        EXPECT_EQ(contents(b), before[1]);
        EXPECT_EQ(contents(c), before[2]);
        // The archives take writes again at once: nothing is left locked.
        int32_t h = 0;
        ASSERT_EQ(vmx::VmxOpen(b, 0, 3, h), 0);
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(vmx::VmxPut(h, "after", vmx::Record{int32_t(1), std::string("x")}, 1), 0);
        // (An archive left locked would make it wait the store's 10 s.)
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(8));
        vmx::VmxClose(h);
    }
}

TEST(VmxGroups, TwoProcessesWritingGroupsIntoTheSameArchivesBothFinish)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string a = makeSmall(dir.path(), "wa", 0), b = makeSmall(dir.path(), "wb", 0);
    const std::string pr = dir.path() + "01pr";
    ASSERT_EQ(vmx::VmxCreate(pr, 10, 0, 0, 0, "&,$"), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(pr, 0, 3, h), 0);
    ASSERT_EQ(vmx::VmxPut(h, "mc", vmx::Record{int32_t(0), std::string()}, 0), 0);
    vmx::VmxClose(h);

    const std::string go = dir.path() + "go";
    constexpr int kGroups = 150;
    Child p({helper("group_helper"), "groups", "P", std::to_string(kGroups), pr, a, b, go});
    Child q({helper("group_helper"), "groups", "Q", std::to_string(kGroups), pr, a, b, go});
    ASSERT_EQ(childLine(p), "ready");
    ASSERT_EQ(childLine(q), "ready");
    writeFile(go, "");
    std::vector<std::string> lp = p.readAll(120000), lq = q.readAll(120000);
    EXPECT_EQ(p.wait(), 0);
    EXPECT_EQ(q.wait(), 0);
    ASSERT_EQ(lp.size(), kGroups + 1u);
    ASSERT_EQ(lq.size(), kGroups + 1u);
    EXPECT_EQ(lp.back().rfind("retries", 0), 0u);
    EXPECT_EQ(lq.back().rfind("retries", 0), 0u);
    lp.pop_back();
    lq.pop_back();

    // Every number taken inside the groups is distinct, and what each
    // process committed is in both archives, and nothing else.
    std::set<int> numbers;
    std::map<std::string, std::string> expected;
    for (const auto& [tag, lines] : {std::pair{std::string("P"), lp}, std::pair{std::string("Q"), lq}})
        for (const auto& s : lines) {
            numbers.insert(std::stoi(s));
            expected[tag + s] = s + " " + tag;
        }
    EXPECT_EQ(numbers.size(), 2u * kGroups);
    EXPECT_EQ(contents(a), expected);
    EXPECT_EQ(contents(b), expected);
}

TEST(VmxGroups, TwoGroupsWaitingForEachOtherDoNotWaitForEver)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string x = makeSmall(dir.path(), "dx", 0), y = makeSmall(dir.path(), "dy", 0);
    const std::string go = dir.path() + "go";
    // The other process holds x and will want y; this one holds y and wants x.
    Child other({helper("group_helper"), "hold", x, y, go});
    ASSERT_EQ(childLine(other), "holding");
    int32_t hx = 0, hy = 0;
    ASSERT_EQ(vmx::VmxOpen(x, 0, 3, hx), 0);
    ASSERT_EQ(vmx::VmxOpen(y, 0, 3, hy), 0);
    auto t0 = std::chrono::steady_clock::now();
    int16_t mine;
    {
        zp::GruppoScritture gruppo;
        mine = vmx::VmxPut(hy, "M", vmx::Record{int32_t(2), std::string("mine")}, 0);
        ASSERT_EQ(mine, 0);
        writeFile(go, "");
        mine = vmx::VmxPut(hx, "M", vmx::Record{int32_t(2), std::string("mine")}, 0);
        if (mine == 0) mine = gruppo.Conferma();
    }
    const std::string theirs = childLine(other, 30000);
    EXPECT_EQ(other.wait(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(15));
    // At least one of the two gave up with 85; each group is there whole or
    // not at all.
    EXPECT_TRUE(mine == vmx::kBusy || theirs == "85") << mine << " / " << theirs;
    EXPECT_TRUE(mine == 0 || mine == vmx::kBusy) << mine;
    EXPECT_TRUE(theirs == "0" || theirs == "85") << theirs;
    const auto cx = contents(x), cy = contents(y);
    EXPECT_EQ(cx.count("M"), mine == 0 ? 1u : 0u);
    EXPECT_EQ(cy.count("M"), mine == 0 ? 1u : 0u);
    EXPECT_EQ(cx.count("H"), theirs == "0" ? 1u : 0u);
    EXPECT_EQ(cy.count("H"), theirs == "0" ? 1u : 0u);
    vmx::VmxClose(hx);
    vmx::VmxClose(hy);
}

TEST(VmxGroups, ANumberOnAReadOnlyFolderStopsWithAMessageInsteadOfWaiting)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string pr = dir.path() + "01pr";
    ASSERT_EQ(vmx::VmxCreate(pr, 10, 0, 0, 0, "&,$"), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(pr, 0, 3, h), 0);
    ASSERT_EQ(vmx::VmxPut(h, "mc", vmx::Record{int32_t(5), std::string()}, 0), 0);
    vmx::VmxClose(h);
    // The folder and its files can be read by everyone, written by nobody
    // but their owner; the helper runs as the user nobody (or, when these
    // tests do not run as the superuser, as this user with the rights taken
    // away).
    const bool root = ::geteuid() == 0;
    ::chmod(dir.path().c_str(), root ? 0755 : 0555);
    for (const char* ext : {".ISM", ".ISD", ".ISF"}) ::chmod((pr + ext).c_str(), 0444);
    std::vector<std::string> args{helper("group_helper"), "number", pr};
    if (root) args.push_back("nobody");
    auto t0 = std::chrono::steady_clock::now();
    Child c(args);
    std::vector<std::string> lines = c.readAll(15000); // the test's own time limit
    c.killHard();
    c.wait();
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(15));
    ASSERT_FALSE(lines.empty()) << "no answer: the number waited";
    // A message tells the user (the box that says what cannot be written,
    // and no bare report after it), and no number is given.
    EXPECT_EQ(lines.back().rfind("number -1 ", 0), 0u) << lines.back();
    bool reported = false;
    for (const auto& l : lines) {
        if (l.rfind("message ", 0) == 0) reported = true;
        EXPECT_NE(l.rfind("message Errore: ", 0), 0u) << l;
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(contents(pr).at("mc"), "5 ");
}

TEST(VmxGroups, LeftoversOfAnInterruptedCreationAreRemoved)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::string machine(host);
    for (char& ch : machine)
        if (ch == '.') ch = '_';
    // A process that is gone (pid beyond the system's limit), in the old and
    // in the new naming; a creation of a process still running is kept.
    const std::string deadOld = dir.path() + ".la.ISM.99999999.3.tmp";
    const std::string deadNew = dir.path() + ".lb.ISM." + machine + ".99999999.1.tmp";
    const std::string alive = dir.path() + ".lc.ISM." + machine + ".1.1.tmp";
    const std::string other = dir.path() + ".notes.tmp";
    for (const auto& f : {deadOld, deadNew, alive, other}) writeFile(f, "half");
    ASSERT_EQ(vmx::VmxCreate(dir.path() + "la", 10, 0, 0, 0, kSmall), 0);
    EXPECT_FALSE(fileExists(deadOld));
    EXPECT_FALSE(fileExists(deadNew));
    EXPECT_TRUE(fileExists(alive));
    EXPECT_TRUE(fileExists(other));

    // Opening an archive looks as well.
    MemoryDir dir2;
    const std::string name = makeSmall(dir2.path(), "lo", 1);
    const std::string dead2 = dir2.path() + ".lo.ISM.99999999.7.tmp";
    writeFile(dead2, "half");
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    vmx::VmxClose(h);
    // (A folder is looked at once every few seconds at most when opening.)
    if (fileExists(dead2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5100));
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
        vmx::VmxClose(h);
    }
    EXPECT_FALSE(fileExists(dead2));
}

TEST(VmxGroups, ArchivesTakenBeforeTheReadsAreWaitedForAboutTenSecondsThenNamedInTheMessage)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string x = makeSmall(dir.path(), "tx", 1), y = makeSmall(dir.path(), "ty", 1);
    const std::string go = dir.path() + "go";
    // Another workstation stopped half-way through a group holding y.
    Child other({helper("group_helper"), "hold", y, x, go});
    ASSERT_EQ(childLine(other), "holding");
    int32_t hx = 0, hy = 0;
    ASSERT_EQ(vmx::VmxOpen(x, 0, 3, hx), 0);
    ASSERT_EQ(vmx::VmxOpen(y, 0, 3, hy), 0);
    zp::test::MessaggiRegistrati msg;
    const auto t0 = std::chrono::steady_clock::now();
    {
        zp::GruppoScritture gruppo;
        EXPECT_EQ(gruppo.Prendi({{hx, zp::kArchivioCassa}, {hy, zp::kArchivioConti}}, 77), vmx::kBusy);
        EXPECT_FALSE(gruppo.Aperto() && gruppo.Stato() == 0);
        // Nothing the group writes after that is kept.
        EXPECT_NE(vmx::VmxPut(hx, "M", vmx::Record{int32_t(2), std::string("mine")}, 0), 0);
        EXPECT_NE(gruppo.Conferma(), 0);
    }
    const auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_GE(waited, std::chrono::seconds(9));
    EXPECT_LT(waited, std::chrono::seconds(20));
    ASSERT_GE(msg.messaggi().size(), 1u);
    EXPECT_EQ(msg.messaggi()[0].testo,
              QStringLiteral("L'archivio \"conti correnti\" è in uso da un'altra postazione di lavoro. L'operazione "
                             "non è stata eseguita: riprovare tra qualche istante."));
    EXPECT_EQ(contents(x).count("M"), 0u);
    // The other workstation goes on and finishes its group.
    writeFile(go, "");
    EXPECT_EQ(childLine(other, 30000), "0");
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(contents(y).count("H"), 1u);
    vmx::VmxClose(hx);
    vmx::VmxClose(hy);
}
