// The record store across processes: counters taken by two processes at
// once, a writer killed with SIGKILL, locks of a dying process, visibility of
// writes to another process.
#include <gtest/gtest.h>

#include "platform/vmx/Vmx.h"
#include "platform/VmxTestUtil.h"

#include <chrono>
#include <set>
#include <thread>

using namespace vmxtest;

namespace {

// Two child processes each take 1000 numbers from the same record and print them one a line. The
// test puts both lists in one set, so a number handed out twice, or one skipped, shows in its size
// or its ends.
TEST(VmxProcesses, TwoProcessesTakeDistinctNumbersFromOneCounter)
{
    MemoryDir dir; // 2,000 flushes: on a busy disk their fsyncs alone take many seconds
    // With an empty path the archive's name would be just "01pr", made in the current directory.
    ASSERT_FALSE(dir.path().empty());
    const std::string pr = dir.path() + "01pr";
    ASSERT_EQ(vmx::VmxCreate(pr, 10, 0, 0, 0, "&,$"), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(pr, 0, 3, h), 0);
    // The counter starts at 0, so the first number taken is 1 and the last of the 2 x 1000 is
    // 2000.
    ASSERT_EQ(vmx::VmxPut(h, "mc", vmx::Record{int32_t(0), std::string()}, 0), 0);
    ASSERT_EQ(vmx::VmxFlush(h), 0);

    const std::string go = dir.path() + "go";
    Child a({helper("counter_helper"), "count", pr, "mc", "1000", go});
    Child b({helper("counter_helper"), "count", pr, "mc", "1000", go});
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.readLine(), "ready");
    ASSERT_EQ(b.readLine(), "ready");
    writeFile(go, ""); // both begin at the same moment
    std::vector<std::string> la = a.readAll(60000), lb = b.readAll(60000);
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    ASSERT_EQ(la.size(), 1000u);
    ASSERT_EQ(lb.size(), 1000u);
    std::set<int> numbers;
    // Each minimum starts above any number expected and each maximum below, so the first number
    // read replaces both.
    int maxA = 0, minB = 1 << 30, maxB = 0, minA = 1 << 30;
    for (const auto& s : la) {
        numbers.insert(std::stoi(s));
        maxA = std::max(maxA, std::stoi(s));
        minA = std::min(minA, std::stoi(s));
    }
    for (const auto& s : lb) {
        numbers.insert(std::stoi(s));
        maxB = std::max(maxB, std::stoi(s));
        minB = std::min(minB, std::stoi(s));
    }
    // The set drops duplicates: 2000 distinct whole numbers whose ends are 1 and 2000 leave no
    // gap.
    EXPECT_EQ(numbers.size(), 2000u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2000);
    // They did run at the same time (they meet half-way): their numbers
    // interleave.
    EXPECT_TRUE(minA < maxB && minB < maxA) << minA << ".." << maxA << " / " << minB << ".." << maxB;

    std::string ik, pk;
    vmx::Record r;
    // This handle was opened before the children counted, so reading 2000 through it also shows
    // that their writes reach it.
    ASSERT_EQ(vmx::VmxGet(h, 0, 1, "mc", ik, pk, r), 0);
    EXPECT_EQ(std::get<int32_t>(r[0]), 2000);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

// Two children add 1500 records each while this process scans and writes the same archive.
// Contention must never come out as a failed call, and the final count shows that no write was
// lost.
TEST(VmxProcesses, ProcessesWritingAndReadingAtOnceWaitForEachOtherInsteadOfFailing)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string name = dir.path() + "sd";
    ASSERT_EQ(vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kLayout), 0);
    const std::string go = dir.path() + "go";
    Child a({helper("counter_helper"), "fill", name, "A", "1500", go});
    Child b({helper("counter_helper"), "fill", name, "B", "1500", go});
    ASSERT_EQ(a.readLine(), "ready");
    ASSERT_EQ(b.readLine(), "ready");
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    writeFile(go, "");
    // This process scans and writes meanwhile.
    std::string ik, pk;
    vmx::Record r;
    int scans = 0;
    // Each full round puts one record, so `scans` is also the number of records this process
    // added.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
         std::chrono::steady_clock::now() < until; ++scans) {
        ASSERT_EQ(vmx::VmxBOF(h, 1), 0);
        int16_t st;
        while ((st = vmx::VmxGet(h, 1, 2, "", ik, pk, r)) == 0) {
        }
        // Status 1 is the end of the scan; any other non-zero status means that a read failed
        // while the others wrote.
        ASSERT_EQ(st, 1);
        // A key of its own for each round (C1000000, C1000001, ...), so that the put adds a record
        // instead of rewriting one.
        ASSERT_EQ(vmx::VmxPut(h, "C" + std::to_string(1000000 + scans), row("00009", "20240101"), 1), 0);
    }
    // Both children must have reported before the count below, or their last records could be
    // missing from it.
    EXPECT_EQ(a.readLine(60000), "0");
    EXPECT_EQ(b.readLine(60000), "0");
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    int n = 0;
    ASSERT_EQ(vmx::VmxBOF(h, 0), 0);
    while (vmx::VmxGet(h, 0, 2, "", ik, pk, r) == 0) ++n;
    // With 12 rounds, for example, 3012 records are expected: 1500 + 1500 + 12.
    EXPECT_EQ(n, 3000 + scans);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

// The archive is made once and goes through three kills, so each round starts from what the
// previous kill and the writes after it left.
TEST(VmxProcesses, AWriterKilledAfterAFlushLeavesItsRecordAndACleanArchive)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "sd";
    ASSERT_EQ(vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kLayout), 0);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child w({helper("writer_helper"), name});
        ASSERT_TRUE(w.started());
        ASSERT_EQ(w.readLine(), "flushed");
        // The pause is 30, 50, then 70 ms, so that the kills fall at different points of the
        // writer's work.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 20 * round)); // in the middle of its writes
        w.killHard();
        // 128 + SIGKILL shows that the writer was still running when killed; one that had ended by
        // itself would give another status.
        EXPECT_EQ(w.wait(), 128 + SIGKILL);

        int32_t h = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
        std::string ik, pk;
        vmx::Record r;
        ASSERT_EQ(vmx::VmxGet(h, 0, 1, "SAFE0001", ik, pk, r), 0);
        EXPECT_EQ(textOf(r, 2), "kept");
        EXPECT_EQ(std::get<int32_t>(r[4]), 70000);
        // Every index reads through to its end.
        for (int index = 0; index <= 2; ++index) {
            ASSERT_EQ(vmx::VmxBOF(h, index), 0);
            int16_t st;
            int n = 0;
            while ((st = vmx::VmxGet(h, index, 2, "", ik, pk, r)) == 0) ++n;
            EXPECT_EQ(st, 1);
            // How many unflushed records survive depends on the moment of the kill, so only a
            // minimum can be asked.
            EXPECT_GE(n, 1);
        }
        // The archive must still take writes after the kill. From the second round on this key is
        // already there from the round before, and the put must return 0 all the same.
        ASSERT_EQ(vmx::VmxPut(h, "AFTER001", row("00003", "20240101", "after"), 0), 0);
        // Removed so that the next round can find SAFE0001 only if its own writer stored it.
        ASSERT_EQ(vmx::VmxDelete(h, "SAFE0001"), 0);
        EXPECT_EQ(vmx::VmxClose(h), 0);
    }
}

TEST(VmxProcesses, ALockHeldElsewhereIsRefusedAndFreedWhenItsHolderDies)
{
    zp::test::TempDir dir;
    const std::string pr = dir.path() + "pr";
    ASSERT_EQ(vmx::VmxCreate(pr, 10, 0, 0, 0, "&,$"), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(pr, 0, 3, h), 0);
    Child holder({helper("counter_helper"), "hold", pr, "mc"});
    ASSERT_TRUE(holder.started());
    ASSERT_EQ(holder.readLine(), "locked");
    EXPECT_EQ(vmx::VmxLock(h, "mc"), vmx::kLocked);
    // Asked a second time: a refused request must not leave the lock half taken by this process.
    EXPECT_EQ(vmx::VmxLock(h, "mc"), vmx::kLocked);
    EXPECT_EQ(vmx::VmxLock(h, "sd"), 0); // another record is free
    EXPECT_EQ(vmx::VmxUnlock(h, "sd"), 0);
    holder.killHard();
    // The holder never unlocks, so its lock goes only with the process; waiting for its end keeps
    // the next request from coming too early.
    holder.wait();
    EXPECT_EQ(vmx::VmxLock(h, "mc"), 0);
    // Now this process holds it: another process is refused until released.
    Child probe({helper("counter_helper"), "try", pr, "mc"});
    EXPECT_EQ(probe.readLine(), std::to_string(vmx::kLocked));
    probe.wait();
    EXPECT_EQ(vmx::VmxUnlock(h, "mc"), 0);
    Child probe2({helper("counter_helper"), "try", pr, "mc"});
    EXPECT_EQ(probe2.readLine(), "0");
    probe2.wait();
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

// Both handles belong to this process, and the second lock is granted, not refused. The record
// must then stay locked to other processes until each handle has let go, by an unlock or by its
// close.
TEST(VmxProcesses, ALockTakenThroughTwoHandlesIsHeldUntilBothReleaseIt)
{
    zp::test::TempDir dir;
    const std::string pr = dir.path() + "pr";
    ASSERT_EQ(vmx::VmxCreate(pr, 10, 0, 0, 0, "&,$"), 0);
    int32_t a = 0, b = 0;
    ASSERT_EQ(vmx::VmxOpen(pr, 0, 3, a), 0);
    ASSERT_EQ(vmx::VmxOpen(pr, 0, 3, b), 0);
    ASSERT_EQ(vmx::VmxLock(a, "mc"), 0);
    ASSERT_EQ(vmx::VmxLock(b, "mc"), 0);
    ASSERT_EQ(vmx::VmxUnlock(a, "mc"), 0);
    // The question has to come from another process, since this one is granted a lock it already
    // holds.
    auto tryElsewhere = [&] {
        Child probe({helper("counter_helper"), "try", pr, "mc"});
        std::string line = probe.readLine();
        probe.wait();
        return line;
    };
    EXPECT_EQ(tryElsewhere(), std::to_string(vmx::kLocked));
    ASSERT_EQ(vmx::VmxClose(b), 0); // closing the handle releases its locks
    EXPECT_EQ(tryElsewhere(), "0");
    EXPECT_EQ(vmx::VmxClose(a), 0);
}

TEST(VmxProcesses, WritesAreSeenByAnotherProcess)
{
    zp::test::TempDir dir;
    const std::string name = dir.path() + "ff";
    ASSERT_EQ(vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kLayout), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    for (int i = 0; i < 600; ++i) {
        // Eight digits and the terminating null; 10 becomes "00000010".
        char key[9];
        std::snprintf(key, sizeof key, "%08d", i);
        ASSERT_EQ(vmx::VmxPut(h, key, row("00001", key, "old"), 1), 0);
    }
    // Written here, read there.
    ASSERT_EQ(vmx::VmxPut(h, "00000010", row("00001", "00000010", "mine"), 2), 0);
    {
        Child g({helper("counter_helper"), "get", name, "00000010"});
        // The answer is status 0, then "00001" and "00000010" joined.
        EXPECT_EQ(g.readLine(), "0 0000100000010"); // its first text is the index-1 field
        g.wait();
    }
    // Written there while a scan runs here, on a record the scan has already
    // fetched ahead (after 100 reads the batch reaches past record 150): the
    // scan sees the new value once the batch is older than 50 ms.
    std::string ik, pk;
    vmx::Record r;
    ASSERT_EQ(vmx::VmxBOF(h, 0), 0);
    // These reads return keys 00000000 to 00000099, which leaves 00000150 still to come.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 0);
    {
        Child p({helper("counter_helper"), "put", name, "00000150", "theirs"});
        EXPECT_EQ(p.readLine(), "0");
        p.wait();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    bool seen = false;
    // The scan goes on from where it stood, without a new VmxBOF. `seen` stays false if the record
    // is never met, so the test asks both that it is read and that it holds the new text.
    while (vmx::VmxGet(h, 0, 2, "", ik, pk, r) == 0)
        if (pk == "00000150") seen = textOf(r, 0) == "theirs";
    EXPECT_TRUE(seen);
    EXPECT_EQ(vmx::VmxClose(h), 0);
}

} // namespace
