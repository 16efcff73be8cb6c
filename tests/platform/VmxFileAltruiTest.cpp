// Files the store did not make, found at the names of its own. Anyone who
// can write a shared data folder can give another file (of a third user)
// one more name there, a hard link, at the name of a journal or of the
// operations' lock file: the store never writes it, nor changes its owner or
// permissions, also when the administrator (root) runs it in a folder of an
// office user, and the refusal names it.
#include <gtest/gtest.h>

#include "platform/PermessiCartella.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/ErroreArchivi.h"

#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vmxtest;

namespace vmx_file_altrui_test {

constexpr uid_t kUfficio = 23001;  // the office user owning the data folder
constexpr uid_t kTerzo = 23002;    // the owner of the other file
constexpr gid_t kGruppoTerzo = 23003;
constexpr mode_t kModoTerzo = 0640;

// The other file: outside the data folder (on the same disk), a third
// user's when the test can give it away.
struct FileTerzo {
    std::string percorso;
    std::string byte;
    void Crea(const std::string& p, const std::string& contenuto)
    {
        percorso = p;
        byte = contenuto;
        writeFile(p, contenuto);
        ASSERT_EQ(::chmod(p.c_str(), kModoTerzo), 0);
        if (::geteuid() == 0) ASSERT_EQ(::chown(p.c_str(), kTerzo, kGruppoTerzo), 0);
    }
    // Owner, group, permissions and bytes as they were made.
    void Intatto() const
    {
        struct stat sb {};
        ASSERT_EQ(::stat(percorso.c_str(), &sb), 0);
        if (::geteuid() == 0) {
            EXPECT_EQ(sb.st_uid, kTerzo);
            EXPECT_EQ(sb.st_gid, kGruppoTerzo);
        }
        EXPECT_EQ(sb.st_mode & 07777, kModoTerzo);
        EXPECT_EQ(fileBytes(percorso), byte);
    }
};

// A data folder of an office group (2775), the office user's when the
// test can give it away.
std::string CartellaUfficio(const std::string& d)
{
    EXPECT_EQ(::mkdir(d.c_str(), 0700), 0);
    if (::geteuid() == 0) EXPECT_EQ(::chown(d.c_str(), kUfficio, kUfficio), 0);
    EXPECT_EQ(::chmod(d.c_str(), 02775), 0);
    return d + "/";
}

} // namespace vmx_file_altrui_test

using namespace vmx_file_altrui_test;

TEST(VmxFileAltrui, AFileLinkedAtTheNameOfAJournalOrOfTheOperationsLockIsNeitherWrittenNorGivenAway)
{
    constexpr const char* kPiccolo = "&,$";
    auto archivio = [](const std::string& c) {
        ASSERT_EQ(vmx::VmxCreate(c + "arch", 10, 0, 0, 0, kPiccolo), 0);
        int32_t h = 0;
        ASSERT_EQ(vmx::VmxOpen(c + "arch", 0, 3, h), 0);
        ASSERT_EQ(vmx::VmxPut(h, "K1", vmx::Record{int32_t(1), std::string("uno")}, 1), 0);
        vmx::VmxClose(h);
    };
    auto scriviArchivio = [](const std::string& c) -> int16_t {
        int32_t h = 0;
        int16_t st = vmx::VmxOpen(c + "arch", 0, 3, h);
        if (st != 0) return st;
        st = vmx::VmxPut(h, "K2", vmx::Record{int32_t(2), std::string("due")}, 1);
        vmx::VmxClose(h);
        return st;
    };
    struct Caso {
        const char* nome;
        std::string foglia; // empty: the archive's journal
        std::string byte;   // of the other file
        std::function<int16_t(const std::string&)> scrive;
    };
    const Caso casi[] = {
        {"the journal, the other file empty", "", "", scriviArchivio},
        {"the journal, the other file with bytes", "", std::string(600, 'x'), scriviArchivio},
        {"the operations' lock file, a restore", vmx::kFileAmbitiOperazioni, "di un terzo",
         [](const std::string& c) {
             vmx::Operazione op;
             return op.Inizia(c, "ripristino", {vmx::kTuttaLaCartella}, "il ripristino di un backup");
         }},
        {"the operations' lock file, an opening", vmx::kFileAmbitiOperazioni, "",
         [](const std::string& c) {
             vmx::Operazione op;
             return op.Inizia(c, "apertura-001-02", {1}, "l'apertura della gestione");
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        MemoryDir radice;
        const std::string cartella = CartellaUfficio(radice.path() + "dati");
        vmx::detail::forgetFolders();
        archivio(cartella);
        const std::string foglia = caso.foglia.empty()
                                       ? std::filesystem::path(vmx::VmxJournalFile(cartella + "arch.ISM")).filename().string()
                                       : caso.foglia;
        FileTerzo altro;
        altro.Crea(radice.path() + "di-un-terzo", caso.byte);
        std::filesystem::remove(cartella + foglia);
        ASSERT_EQ(::link(altro.percorso.c_str(), (cartella + foglia).c_str()), 0);

        EXPECT_EQ(caso.scrive(cartella), vmx::kDiskError);
        const vmx::VmxFailure guasto = vmx::VmxLastFailure();
        EXPECT_EQ(guasto.cause, vmx::VmxCause::Foreign);
        EXPECT_EQ(std::filesystem::path(guasto.file).filename().string(), foglia);
        const QString testo = zp::Spiegazione_errore_disco();
        EXPECT_TRUE(testo.startsWith(QStringLiteral("Al posto del file \"") + QString::fromStdString(foglia)
                                     + QStringLiteral("\" della cartella dei dati \"")))
            << testo.toStdString();
        altro.Intatto();

        // The link taken away, the same thing is done.
        std::filesystem::remove(cartella + foglia);
        EXPECT_EQ(caso.scrive(cartella), 0);
        altro.Intatto();
    }
}

// What gives the program's files their folder's permissions and owner,
// handed another file at the name (as anyone who writes the folder can do
// between the making of a file or folder and its change): a third user's
// file, linked there, is left as it is, and is not opened for writing.
TEST(VmxFileAltrui, TheFolderPermissionsAreGivenOnlyToWhatThisProcessMade)
{
    MemoryDir radice;
    const std::string cartella = CartellaUfficio(radice.path() + "dati");
    FileTerzo altro;
    altro.Crea(radice.path() + "di-un-terzo", "di un terzo");
    const std::string nome = cartella + ".zpop-ripristino.1234.tmp";
    ASSERT_EQ(::link(altro.percorso.c_str(), nome.c_str()), 0);

    zp::ComeLaCartella(nome);
    altro.Intatto();
    for (const int flags : {O_WRONLY | O_CREAT | O_TRUNC, O_RDWR | O_CREAT, O_WRONLY | O_TRUNC}) {
        SCOPED_TRACE(flags);
        errno = 0;
        EXPECT_EQ(zp::ApriComeLaCartella(nome, flags), -1);
        EXPECT_EQ(errno, EMLINK);
        altro.Intatto();
    }

    // A file this process made there is given the folder's group, and
    // permissions, and (run by the administrator) its owner.
    const int fd = zp::ApriComeLaCartella(cartella + "nuovo", O_WRONLY | O_CREAT | O_EXCL);
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct stat sb {};
    ASSERT_EQ(::stat((cartella + "nuovo").c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 07777, 0664u);
    if (::geteuid() == 0) EXPECT_EQ(sb.st_uid, kUfficio);
}
