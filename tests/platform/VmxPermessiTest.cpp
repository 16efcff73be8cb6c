// The files the store makes in a data folder (archives, their journals and
// super-journals, lock files, an operation's folder and files, the log, the
// folder's identity) and a file written whole take what the folder gives
// its users, whatever the umask of the workstation that makes them: another
// user writes them afterwards. Where a file's own permissions keep a user
// out, the failure names that file, not the folder.
#include <gtest/gtest.h>

#include "platform/ScritturaFile.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxFiles.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/PostazioneFiglia.h"

#include <QString>

#include <csignal>
#include <functional>
#include <filesystem>
#include <grp.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace vmxtest;
using zp::test::PostazioneFiglia;

namespace vmx_permessi_test {

constexpr uid_t kAltroUtente = 65534; // nobody

bool DiventaAltroUtente()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(kAltroUtente) == 0 && ::setuid(kAltroUtente) == 0;
}

// Every file and folder under `d` whose permissions are not `file` (for a
// file) or `cartella` (for a folder): "name mode", one a line.
std::string ModiDiversi(const std::string& d, mode_t file, mode_t cartella)
{
    std::string diversi;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(d, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat sb {};
        if (::lstat(it->path().c_str(), &sb) != 0) continue; // gone meanwhile
        const mode_t voluto = S_ISDIR(sb.st_mode) ? cartella : file;
        if ((sb.st_mode & 07777) != voluto) {
            char modo[16];
            std::snprintf(modo, sizeof modo, " %04o\n", static_cast<unsigned>(sb.st_mode & 07777));
            diversi += it->path().string().substr(d.size()) + modo;
        }
    }
    return diversi;
}

// One group writing a record into each of the two archives.
int16_t RegistraNeiDue(const std::string& d, const std::string& chiave)
{
    int32_t a = 0, b = 0;
    int16_t st = vmx::VmxOpen(d + "00101mc", 0, 0, a);
    if (st == 0) st = vmx::VmxOpen(d + "00101cas", 0, 0, b);
    if (st == 0) {
        vmx::VmxGroupBegin();
        st = vmx::VmxPut(a, chiave, row("C", "20250101", chiave), 0);
        if (st == 0) st = vmx::VmxPut(b, chiave, row("C", "20250101", chiave), 0);
        if (st == 0) st = vmx::VmxGroupCommit();
        else vmx::VmxGroupRollback(st);
    }
    if (a != 0) vmx::VmxClose(a);
    if (b != 0) vmx::VmxClose(b);
    return st;
}

// What a workstation makes in the data folder `d`: two archives written in
// one group (their journals, the group's super-journal), the period held
// alone, an operation putting a new archive of the period in place (its
// folder, lock, list, the file of the parts), a line in the log and a file
// written whole. 0, or the step that failed.
int Lavora(const std::string& d)
{
    for (const char* breve : {"00101mc", "00101cas"})
        if (archiveWithRecord(d + breve, "primo") != 0) return 1;
    if (RegistraNeiDue(d, "gruppo") != 0) return 2;
    {
        vmx::TenutaGestioni t;
        if (t.Prendi({d + "00101mc"}, "il consolidamento di prova", 0) != 0) return 3;
    }
    vmx::Operazione op;
    if (op.Inizia(d, "prova", {1}, "l'operazione di prova") != 0) return 4;
    if (archiveWithRecord(op.Appoggio() + "00101new", "nuovo") != 0) return 5;
    op.Metti("00101new");
    if (op.Conferma() != 0) return 6;
    if (vmx::VmxRegistraOperazione(d, "riga di prova") != 0) return 7;
    if (!zp::ScriviFileIntero(QString::fromStdString(d + "testo.txt"), "testo")) return 8;
    return 0;
}

class VmxPermessi : public ::testing::Test {
protected:
    VmxPermessi() { ::chmod(cartella.c_str(), 0777); }

    // A data folder of its own, of mode `modo`.
    std::string Cartella(const std::string& nome, mode_t modo)
    {
        const std::string d = cartella + nome + "/";
        EXPECT_EQ(::mkdir(d.c_str(), 0700), 0);
        EXPECT_EQ(::chmod(d.c_str(), modo), 0);
        return d;
    }

    zp::test::TempDir dir;
    std::string cartella = dir.path();
};

// A workstation whose umask takes away what others (or the group) would
// need makes every file as its folder lets: checked at every sync of its
// work, so journals and super-journals, which live only while a commit
// runs, are seen too; and once it is done.
TEST_F(VmxPermessi, EveryFileMadeInTheFolderTakesWhatTheFolderGivesWhateverTheUmask)
{
    struct Caso {
        mode_t cartella;
        mode_t file;
        mode_t umask;
        bool aOgniSync;
    };
    const Caso casi[] = {
        {0777, 0666, 022, false}, {0777, 0666, 077, true}, {0770, 0660, 077, false},
        {0770, 0660, 002, false}, {0755, 0644, 077, false}, {0700, 0600, 000, false},
    };
    int n = 0;
    for (const Caso& c : casi) {
        char nome[64];
        std::snprintf(nome, sizeof nome, "folder %04o, umask %03o", static_cast<unsigned>(c.cartella),
                      static_cast<unsigned>(c.umask));
        SCOPED_TRACE(nome);
        int fermi = 0;
        for (int sync = c.aOgniSync ? 1 : 0;; ++sync) {
            SCOPED_TRACE(sync);
            const std::string d = Cartella("c" + std::to_string(++n), c.cartella);
            PostazioneFiglia postazione(9);
            postazione.Avvia(
                [&d, &c](PostazioneFiglia&) {
                    ::umask(c.umask);
                    return Lavora(d);
                },
                sync);
            // Past its last sync it ends instead (and is reaped).
            const bool fermo = sync > 0 && postazione.Fermo();
            if (fermo) {
                ++fermi;
                EXPECT_EQ(ModiDiversi(d, c.file, c.cartella), "");
                ::kill(postazione.pid, SIGCONT);
            }
            if (sync == 0 || fermo) EXPECT_EQ(postazione.Fine(), 0);
            EXPECT_EQ(ModiDiversi(d, c.file, c.cartella), "");
            if (!fermo) break;
        }
        if (c.aOgniSync) EXPECT_GT(fermi, 5);
    }
}

// What the administrator makes with the usual umask in a folder open to
// all is written by another user afterwards: a group of records, a period
// held alone, an operation.
TEST_F(VmxPermessi, AnotherUserWritesWhatTheAdministratorMade)
{
    const std::string d = Cartella("a", 0777);
    PostazioneFiglia amministratore(9);
    amministratore.Avvia([&d](PostazioneFiglia&) {
        ::umask(022);
        return Lavora(d);
    });
    ASSERT_EQ(amministratore.Fine(), 0);
    PostazioneFiglia altro(9);
    altro.Avvia([&d](PostazioneFiglia&) {
        if (!DiventaAltroUtente()) return 7;
        ::umask(022);
        if (RegistraNeiDue(d, "altro") != 0) return 1;
        int32_t h = 0;
        if (vmx::VmxOpen(d + "00101new", 0, 0, h) != 0 || vmx::VmxPut(h, "altro", row("C", "20250102"), 0) != 0)
            return 2;
        vmx::VmxClose(h);
        vmx::TenutaGestioni t;
        if (t.Prendi({d + "00101mc"}, "il consolidamento di prova", 0) != 0) return 3;
        t.Rilascia();
        vmx::Operazione op;
        if (op.Inizia(d, "prova", {1}, "l'operazione di prova") != 0) return 4;
        if (archiveWithRecord(op.Appoggio() + "00101cas", "rifatto") != 0) return 5;
        op.Metti("00101cas");
        if (op.Conferma() != 0) return 6;
        if (!zp::ScriviFileIntero(QString::fromStdString(d + "testo.txt"), "altro")) return 8;
        return 0;
    });
    EXPECT_EQ(altro.Fine(), 0);
}

// A file of the folder that another user made for himself alone (a lock
// file of mode 0000, an archive or its journal of mode 0644) refuses a
// registration of this user, in a folder this user may write: the failure
// names that file.
TEST_F(VmxPermessi, AFileThatCannotBeWrittenIsNamedNotTheFolder)
{
    struct Caso {
        const char* nome;
        std::function<std::string(const std::string&)> guasta; // the file it spoils
    };
    const Caso casi[] = {
        {"the holds' file another user's, mode 0000",
         [](const std::string& d) {
             const std::string f = d + vmx::kFileGestioni;
             EXPECT_EQ(::chown(f.c_str(), 12345, 12345), 0);
             EXPECT_EQ(::chmod(f.c_str(), 0), 0);
             return f;
         }},
        {"an archive of mode 0644",
         [](const std::string& d) {
             const std::string f = d + "00101cas.ISM";
             EXPECT_EQ(::chmod(f.c_str(), 0644), 0);
             return f;
         }},
        {"an archive's journal of mode 0644",
         [](const std::string& d) {
             const std::string f = vmx::detail::journalFile(d + "00101cas.ISM");
             EXPECT_TRUE(fileExists(f)) << f;
             EXPECT_EQ(::chmod(f.c_str(), 0644), 0);
             return f;
         }},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string d = Cartella("f" + std::to_string(++n), 0777);
        ASSERT_EQ(Lavora(d), 0);
        const std::string file = c.guasta(d);
        PostazioneFiglia altro(9);
        altro.Avvia([&d, &file](PostazioneFiglia&) {
            if (!DiventaAltroUtente()) return 7;
            if (RegistraNeiDue(d, "altro") == 0) return 1;
            const vmx::VmxFailure f = vmx::VmxLastFailure();
            if (f.cause != vmx::VmxCause::FileNotWritable) return 2;
            if (f.file != file) {
                std::fprintf(stderr, "named %s\n", f.file.c_str());
                return 3;
            }
            return 0;
        });
        EXPECT_EQ(altro.Fine(), 0);
    }
}

} // namespace vmx_permessi_test
