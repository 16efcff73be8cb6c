// The names the store keeps of a data folder between its openings: what
// another workstation made, deleted or renamed there since this one last
// looked is seen at this one's next opening, however soon it comes; both
// with the folder followed through the system's notices (a local disk) and
// looked at as on a share, through its entry.
#include <gtest/gtest.h>

#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace vmxtest;

namespace vmx_nomi_cartella_test {

// The other workstation's change, done by a process of its own.
void altraPostazione(const std::vector<std::string>& comando)
{
    std::vector<std::string> argomenti{helper("cartella_helper")};
    argomenti.insert(argomenti.end(), comando.begin(), comando.end());
    Child figlio(argomenti);
    ASSERT_TRUE(figlio.started());
    EXPECT_EQ(figlio.readLine(), "done 0");
    EXPECT_EQ(figlio.wait(), 0);
}

// The opening of `nome`: its status, and the record "K" read when it opened.
int16_t apri(const std::string& nome, bool* conRecord = nullptr)
{
    int32_t h = 0;
    const int16_t st = vmx::VmxOpen(nome, 0, 3, h);
    if (st != 0) return st;
    std::string ik, pk;
    vmx::Record r;
    if (conRecord) *conRecord = vmx::VmxGet(h, 0, 1, "K", ik, pk, r) == 0;
    vmx::VmxClose(h);
    return st;
}

// The two ways the store keeps a folder's names, each in its turn; the
// folders followed again at the end.
class ModoNomi {
public:
    explicit ModoNomi(bool segui) { vmx::detail::seguiCartelle(segui); }
    ~ModoNomi() { vmx::detail::seguiCartelle(true); }
    ModoNomi(const ModoNomi&) = delete;
    ModoNomi& operator=(const ModoNomi&) = delete;
};

std::vector<std::string> periodi(const std::string& d)
{
    std::vector<std::string> nomi;
    EXPECT_EQ(vmx::VmxFolderNames(d, "001##ges.ism", nomi), 0);
    return nomi;
}

} // namespace vmx_nomi_cartella_test

using namespace vmx_nomi_cartella_test;

TEST(VmxNomiCartella, AnArchiveMadeDeletedOrRenamedByAnotherProcessIsSeenAtTheNextOpening)
{
    struct Caso {
        const char* nome;
        const char* prima;   // the archive there before (empty: none)
        const char* cercato; // the name this workstation opens
        const char* cambio;  // what the other one does
        const char* dopo;    // the name it gives the archive
        int16_t atteso;
    };
    const Caso casi[] = {
        {"made", "", "00102ges", "create", "00102ges", 0},
        {"made in another letter case", "", "00102ges", "create", "00102GES", 0},
        {"made, the first of a condominium", "", "00203ges", "create", "00203ges", 0},
        {"deleted", "00101ab", "00101ab", "kill", "00101ab", vmx::kMissing},
        {"deleted, opened in another letter case", "00101ab", "00101AB", "kill", "00101ab", vmx::kMissing},
        {"deleted, the last of its condominium", "00301ges", "00301ges", "kill", "00301ges", vmx::kMissing},
        {"renamed to another letter case", "00101cd", "00101cd", "rename", "00101CD", 0},
        {"renamed to the letter case opened", "00101CD", "00101cd", "rename", "00101cd", 0},
    };
    for (const bool segui : {true, false}) {
        SCOPED_TRACE(segui ? "followed" : "as on a share");
        const ModoNomi modo(segui);
        MemoryDir dir;
        ASSERT_FALSE(dir.path().empty());
        // The folder of an office: the period this workstation works in, and
        // other files beside it.
        ASSERT_EQ(archiveWithRecord(dir.path() + "00101mc", "K"), 0);
        for (int i = 0; i < 300; ++i) writeFile(dir.path() + "009" + std::to_string(10 + i % 90) + "x" + std::to_string(i) + ".ISF", "");
        if (!segui) EXPECT_FALSE(vmx::detail::cartellaSeguita(dir.path()));
        // Each change made again and again, at once after this workstation's
        // look: some fall within the tick of the clock of the folder's last
        // change.
        for (int volta = 0; volta < 4; ++volta) {
            for (const Caso& c : casi) {
                SCOPED_TRACE(c.nome);
                SCOPED_TRACE(volta);
                const std::string d = dir.path();
                if (*c.prima) ASSERT_EQ(archiveWithRecord(d + c.prima, "K"), 0);
                // This workstation's look before the change.
                EXPECT_EQ(apri(d + c.cercato), *c.prima ? 0 : vmx::kMissing);
                if (std::string(c.cambio) == "rename")
                    altraPostazione({c.cambio, d + c.prima, d + c.dopo});
                else
                    altraPostazione({c.cambio, d + c.dopo});
                bool conRecord = false;
                EXPECT_EQ(apri(d + c.cercato, &conRecord), c.atteso);
                if (c.atteso == 0) EXPECT_TRUE(conRecord);
                // Gone again for the next time.
                if (c.atteso == 0) {
                    ASSERT_EQ(vmx::VmxKill(d + c.dopo), 0);
                    EXPECT_EQ(apri(d + c.cercato), vmx::kMissing);
                }
            }
        }
    }
}

// The names of a folder matching a pattern, in any letter case, as the
// store's listing gives them: what another process makes or deletes there
// is in the answer at the next call, however soon it comes.
TEST(VmxNomiCartella, TheNamesMatchingAPatternAreThoseOfTheFolderNow)
{
    for (const bool segui : {true, false}) {
        SCOPED_TRACE(segui ? "followed" : "as on a share");
        const ModoNomi modo(segui);
        MemoryDir dir;
        ASSERT_FALSE(dir.path().empty());
        const std::string d = dir.path();
        for (const char* n : {"00101ges.ISM", "00102GES.ism", "00103ges.ISD", "0010xges.ISM", "00104ges.ISM-journal",
                              "100101ges.ISM", "00201ges.ISM", "condo.ISM", "Condo.isd"})
            writeFile(d + n, "");
        struct Caso {
            const char* modello;
            std::vector<std::string> nomi;
        };
        const Caso casi[] = {
            {"#####ges.ism", {"00101ges.ISM", "00102GES.ism", "00201ges.ISM"}},
            {"001##ges.ism", {"00101ges.ISM", "00102GES.ism"}},
            {"001##GES.ISM", {"00101ges.ISM", "00102GES.ism"}},
            {"003##ges.ism", {}},
            {"00104ges.ism*", {"00104ges.ISM-journal"}},
            {"condo.???", {"Condo.isd", "condo.ISM"}},
            {"?????ges.ism", {"00101ges.ISM", "00102GES.ism", "0010xges.ISM", "00201ges.ISM"}},
        };
        for (const Caso& c : casi) {
            std::vector<std::string> nomi{"left over"};
            EXPECT_EQ(vmx::VmxFolderNames(d, c.modello, nomi), 0) << c.modello;
            EXPECT_EQ(nomi, c.nomi) << c.modello;
        }

        // Another process makes and deletes a period at once after a look.
        for (int volta = 0; volta < 4; ++volta) {
            SCOPED_TRACE(volta);
            std::vector<std::string> nomi;
            ASSERT_EQ(vmx::VmxFolderNames(d, "001##ges.ism", nomi), 0);
            altraPostazione({"create", d + "00105Ges"});
            ASSERT_EQ(vmx::VmxFolderNames(d, "001##ges.ism", nomi), 0);
            EXPECT_EQ(nomi, (std::vector<std::string>{"00101ges.ISM", "00102GES.ism", "00105Ges.ISM"}));
            altraPostazione({"kill", d + "00105Ges"});
            ASSERT_EQ(vmx::VmxFolderNames(d, "001##ges.ism", nomi), 0);
            EXPECT_EQ(nomi, (std::vector<std::string>{"00101ges.ISM", "00102GES.ism"}));
        }

        std::vector<std::string> nomi{"left over"};
        EXPECT_EQ(vmx::VmxFolderNames(d + "absent", "#####ges.ism", nomi), vmx::kMissing);
        EXPECT_TRUE(nomi.empty());
    }
}

// A folder followed through the system's notices stays current however it
// changes: when more changes come at once than the system keeps notices of,
// when the folder is removed and made again under its name, in a process
// made by fork (which follows it on its own, the parent still seeing what
// the child changed), and when two names are swapped.
TEST(VmxNomiCartella, AFollowedFolderIsCurrentWhateverBecameOfItsNotices)
{
    MemoryDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string d = dir.path();
    writeFile(d + "00101ges.ISM", "");
    if (!vmx::detail::cartellaSeguita(d)) GTEST_SKIP() << "the system follows no folder here";
    EXPECT_EQ(periodi(d), std::vector<std::string>{"00101ges.ISM"});

    // More notices than the system keeps (16384 by default), then the
    // changes that count.
    long massimo = 16384;
    if (FILE* f = std::fopen("/proc/sys/fs/inotify/max_queued_events", "r")) {
        if (std::fscanf(f, "%ld", &massimo) != 1) massimo = 16384;
        std::fclose(f);
    }
    ASSERT_LT(massimo, 200000) << "too many notices kept to lose them here";
    for (long i = 0; i <= massimo / 2 + 1; ++i) {
        const std::string n = d + "x" + std::to_string(i);
        writeFile(n, "");
        ::unlink(n.c_str());
    }
    writeFile(d + "00102GES.ism", "");
    ::unlink((d + "00101ges.ISM").c_str());
    EXPECT_EQ(periodi(d), std::vector<std::string>{"00102GES.ism"});
    EXPECT_TRUE(vmx::detail::cartellaSeguita(d));

    // The folder removed and made again at its name.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    writeFile(d + "00103ges.ISM", "");
    EXPECT_EQ(periodi(d), std::vector<std::string>{"00103ges.ISM"});
    writeFile(d + "00104ges.ISM", "");
    EXPECT_EQ(periodi(d), (std::vector<std::string>{"00103ges.ISM", "00104ges.ISM"}));

    // A child of fork changes the folder and looks at it, then the parent.
    std::fflush(nullptr);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        bool giusto = periodi(d) == std::vector<std::string>{"00103ges.ISM", "00104ges.ISM"};
        writeFile(d + "00105ges.ISM", "");
        giusto = giusto && periodi(d) == std::vector<std::string>{"00103ges.ISM", "00104ges.ISM", "00105ges.ISM"};
        ::unlink((d + "00103ges.ISM").c_str());
        giusto = giusto && periodi(d) == std::vector<std::string>{"00104ges.ISM", "00105ges.ISM"};
        ::_exit(giusto ? 0 : 1);
    }
    int stato = -1;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    EXPECT_EQ(periodi(d), (std::vector<std::string>{"00104ges.ISM", "00105ges.ISM"}));
    writeFile(d + "00106ges.ISM", "");
    EXPECT_EQ(periodi(d), (std::vector<std::string>{"00104ges.ISM", "00105ges.ISM", "00106ges.ISM"}));
    EXPECT_TRUE(vmx::detail::cartellaSeguita(d));

    // Two names swapped at once (told as each gone and made): both there.
    if (::renameat2(AT_FDCWD, (d + "00105ges.ISM").c_str(), AT_FDCWD, (d + "00106ges.ISM").c_str(),
                    RENAME_EXCHANGE) == 0)
        EXPECT_EQ(periodi(d), (std::vector<std::string>{"00104ges.ISM", "00105ges.ISM", "00106ges.ISM"}));
}
