// The period a workstation works in takes no write once it no longer stands
// as the program makes a period: a write on its own, a group's, a record
// lock of a counter are refused (13, the cause Incomplete, what is wrong
// named), nothing written, while reads go on; once it stands again every
// write goes through. Looked at with the data folder followed through the
// system's notices and as a share is looked at.
#include <gtest/gtest.h>

#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vmxtest;

namespace gestione_in_uso_test {

const std::vector<std::string> kArchiviInUso{"ges", "mc", "sd", "pr"};

// What another user does to the period's files, and what the store then
// names, its file's name as the program gives it.
struct GuastoInUso {
    const char* nome;
    std::function<void(const std::string& dir)> fai;
    std::function<void(const std::string& dir)> disfai;
    vmx::PeriodFault fault;
    const char* file;
};

void SpostaNelPeriodo(const std::string& da, const std::string& a)
{
    ASSERT_EQ(::rename(da.c_str(), a.c_str()), 0) << da;
}

const GuastoInUso kGuastiInUso[] = {
    {"the record's database removed",
     [](const std::string& d) { SpostaNelPeriodo(d + "00101ges.ISM", d + "via.ISM"); },
     [](const std::string& d) { SpostaNelPeriodo(d + "via.ISM", d + "00101ges.ISM"); }, vmx::PeriodFault::Missing,
     "00101ges.ISM"},
    {"another archive's database removed",
     [](const std::string& d) { SpostaNelPeriodo(d + "00101sd.ISM", d + "via.ISM"); },
     [](const std::string& d) { SpostaNelPeriodo(d + "via.ISM", d + "00101sd.ISM"); }, vmx::PeriodFault::Missing,
     "00101sd.ISM"},
    {"a folder in place of a marker file",
     [](const std::string& d) {
         SpostaNelPeriodo(d + "00101sd.ISF", d + "via.ISF");
         ASSERT_EQ(::mkdir((d + "00101sd.ISF").c_str(), 0700), 0);
     },
     [](const std::string& d) {
         ASSERT_EQ(::rmdir((d + "00101sd.ISF").c_str()), 0);
         SpostaNelPeriodo(d + "via.ISF", d + "00101sd.ISF");
     },
     vmx::PeriodFault::NotAFile, "00101sd.ISF"},
    {"a link in place of a database",
     [](const std::string& d) {
         SpostaNelPeriodo(d + "00101sd.ISM", d + "via.ISM");
         ASSERT_EQ(::symlink((d + "via.ISM").c_str(), (d + "00101sd.ISM").c_str()), 0);
     },
     [](const std::string& d) {
         ASSERT_EQ(::unlink((d + "00101sd.ISM").c_str()), 0);
         SpostaNelPeriodo(d + "via.ISM", d + "00101sd.ISM");
     },
     vmx::PeriodFault::NotAFile, "00101sd.ISM"},
    {"the record's database replaced by a file that is no archive",
     [](const std::string& d) {
         SpostaNelPeriodo(d + "00101ges.ISM", d + "via.ISM");
         writeFile(d + "00101ges.ISM", std::string(8192, 'x'));
     },
     [](const std::string& d) {
         ASSERT_EQ(::unlink((d + "00101ges.ISM").c_str()), 0);
         SpostaNelPeriodo(d + "via.ISM", d + "00101ges.ISM");
     },
     vmx::PeriodFault::NotArchive, "00101ges.ISM"},
    {"the record's database written over in place, no name changed",
     [](const std::string& d) {
         std::filesystem::copy_file(d + "00101ges.ISM", d + "via.ISM");
         writeFile(d + "00101ges.ISM", std::string(8192, 'x'));
     },
     [](const std::string& d) {
         writeFile(d + "00101ges.ISM", fileBytes(d + "via.ISM"));
         ASSERT_EQ(::unlink((d + "via.ISM").c_str()), 0);
     },
     vmx::PeriodFault::NotArchive, "00101ges.ISM"},
};

TEST(VmxGestioneInUso, APeriodThatNoLongerStandsTakesNoWriteOfAnyKindUntilItStandsAgain)
{
    for (const bool seguita : {true, false})
        for (const GuastoInUso& g : kGuastiInUso) {
            SCOPED_TRACE(std::string(g.nome) + (seguita ? "" : ", the folder not followed"));
            vmx::detail::seguiCartelle(seguita);
            MemoryDir dir;
            const std::string d = dir.path();
            for (const std::string& a : kArchiviInUso)
                ASSERT_EQ(archiveWithRecord(d + "00101" + a, "00000001"), 0) << a;
            // The counters outside any group, as the program keeps them.
            int32_t mc = 0, sd = 0, pr = 0;
            ASSERT_EQ(vmx::VmxOpen(d + "00101mc", 0, 0, mc), 0);
            ASSERT_EQ(vmx::VmxOpen(d + "00101sd", 0, 0, sd), 0);
            ASSERT_EQ(vmx::VmxOpen(d + "00101pr", 0, 0, pr), 0);
            ASSERT_EQ(vmx::VmxOutsideGroups(pr), 0);
            vmx::VmxPeriodInUse(d, "00101", kArchiviInUso);
            ASSERT_EQ(vmx::VmxPeriodInUseState().fault, vmx::PeriodFault::None);
            ASSERT_EQ(vmx::VmxPut(mc, "00000002", row("C", "20250102"), 1), 0);

            ASSERT_NO_FATAL_FAILURE(g.fai(d));
            const std::string mc_prima = fileBytes(d + "00101mc.ISM");
            const vmx::VmxPeriodState stato = vmx::VmxPeriodInUseState();
            EXPECT_EQ(stato.fault, g.fault);
            EXPECT_EQ(stato.file, d + g.file);
            auto rifiutata = [&](int16_t st, const char* come) {
                EXPECT_EQ(st, vmx::kMissing) << come;
                const vmx::VmxFailure f = vmx::VmxLastFailure();
                EXPECT_EQ(f.cause, vmx::VmxCause::Incomplete) << come;
                EXPECT_EQ(f.file, d + g.file) << come;
            };
            // Each time: a write on its own, a group, a counter's lock.
            for (int volta = 0; volta < 2; ++volta) {
                rifiutata(vmx::VmxPut(mc, "00000003", row("C", "20250103"), 1), "a write on its own");
                rifiutata(vmx::VmxDelete(mc, "00000001"), "a deletion");
                vmx::VmxGroupBegin();
                rifiutata(vmx::VmxGroupTake({mc, sd}), "a group taking its archives");
                vmx::VmxGroupRollback();
                vmx::VmxGroupBegin();
                rifiutata(vmx::VmxPut(mc, "00000003", row("C", "20250103"), 1), "a group's write");
                vmx::VmxGroupRollback();
                rifiutata(vmx::VmxLock(pr, "00000001"), "a counter's lock");
            }
            // Reads go on; nothing was written.
            std::string ik, pk;
            vmx::Record r;
            EXPECT_EQ(vmx::VmxGet(mc, 0, 1, "00000002", ik, pk, r), 0);
            EXPECT_EQ(vmx::VmxGet(mc, 0, 1, "00000003", ik, pk, r), vmx::kNotFound);
            EXPECT_EQ(fileBytes(d + "00101mc.ISM"), mc_prima);

            // Standing again: every write goes through.
            ASSERT_NO_FATAL_FAILURE(g.disfai(d));
            EXPECT_EQ(vmx::VmxPeriodInUseState().fault, vmx::PeriodFault::None);
            EXPECT_EQ(vmx::VmxPut(mc, "00000003", row("C", "20250103"), 1), 0);
            vmx::VmxGroupBegin();
            EXPECT_EQ(vmx::VmxPut(sd, "00000003", row("C", "20250103"), 1), 0);
            EXPECT_EQ(vmx::VmxGroupCommit(), 0);
            EXPECT_EQ(vmx::VmxLock(pr, "00000001"), 0);
            EXPECT_EQ(vmx::VmxUnlock(pr, "00000001"), 0);
            vmx::VmxEndNumbering();

            vmx::VmxPeriodInUse(std::string(), std::string(), {});
            for (int32_t h : {mc, sd, pr}) vmx::VmxClose(h);
        }
    vmx::detail::seguiCartelle(true);
}

// Another period than the one in use, and the period in use while only its
// lock and marker files are missing (an open of an archive makes them
// again), take their writes.
TEST(VmxGestioneInUso, OnlyThePeriodInUseIsLookedAtAndItsMissingLockFilesAreMadeAgain)
{
    MemoryDir dir;
    const std::string d = dir.path();
    for (const char* p : {"00101", "00102"})
        for (const std::string& a : kArchiviInUso) ASSERT_EQ(archiveWithRecord(d + p + a, "00000001"), 0) << a;
    int32_t mc2 = 0, mc1 = 0;
    ASSERT_EQ(vmx::VmxOpen(d + "00102mc", 0, 0, mc2), 0);
    ASSERT_EQ(vmx::VmxOpen(d + "00101mc", 0, 0, mc1), 0);
    vmx::VmxPeriodInUse(d, "00101", kArchiviInUso);
    SpostaNelPeriodo(d + "00102ges.ISM", d + "via.ISM");
    EXPECT_EQ(vmx::VmxPut(mc2, "00000002", row("C", "20250102"), 1), 0);
    for (const char* f : {"00101sd.ISD", "00101sd.ISF", "00101ges.ISD"}) ASSERT_EQ(::unlink((d + f).c_str()), 0) << f;
    EXPECT_EQ(vmx::VmxPut(mc1, "00000002", row("C", "20250102"), 1), 0);
    for (const char* f : {"00101sd.ISD", "00101sd.ISF", "00101ges.ISD"}) {
        struct stat sb {};
        EXPECT_EQ(::lstat((d + f).c_str(), &sb), 0) << f;
    }
    vmx::VmxPeriodInUse(std::string(), std::string(), {});
    vmx::VmxClose(mc1);
    vmx::VmxClose(mc2);
}

} // namespace gestione_in_uso_test
