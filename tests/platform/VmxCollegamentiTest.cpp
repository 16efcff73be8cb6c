// Files of the data folder planted as symbolic links, and the temporary
// files of creations running elsewhere. Anyone who can write a shared data
// folder can put a link in the place of one of the program's files: the
// store never reads or writes through it (nor makes the file a dangling one
// names), refuses what needs it with the file named, and lists it. A
// creation's temporary file is removed as abandoned only when nothing
// running holds it, whatever machine name it carries.
#include <gtest/gtest.h>

#include "platform/BloccoFile.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/ErroreArchivi.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace vmxtest;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPiccolo = "&,$";

std::string NomeMacchina()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::string machine(host);
    for (char& ch : machine)
        if (ch == '.' || ch == '/') ch = '_';
    return machine;
}

bool Collegamento(const std::string& p)
{
    struct stat sb;
    return ::lstat(p.c_str(), &sb) == 0 && S_ISLNK(sb.st_mode);
}

// Moves a file's times `secondi` into the past.
void Invecchia(const std::string& p, int secondi)
{
    struct timeval t[2];
    ::gettimeofday(&t[0], nullptr);
    t[0].tv_sec -= secondi;
    t[1] = t[0];
    ASSERT_EQ(::utimes(p.c_str(), t), 0) << p;
}

} // namespace

TEST(VmxCollegamenti, NoFileOfTheFolderIsWrittenThroughALinkAndTheRefusalNamesIt)
{
    // Each file of the program as a link to a file outside the folder (which
    // must stay as it is) or to one that does not exist (which must not be
    // made); what would write it; whether that is refused (14, the file
    // named) or goes on without it.
    struct Caso {
        const char* nome;
        std::string file;                        // the leaf planted as a link
        std::function<void(const std::string&)> prepara; // the folder before the link
        std::function<int16_t(const std::string&)> scrive;
        bool rifiutato;
    };
    const std::string ism = "arch.ISM";
    auto archivio = [](const std::string& cartella) {
        ASSERT_EQ(vmx::VmxCreate(cartella + "arch", 10, 0, 0, 0, kPiccolo), 0);
        int32_t h = 0;
        ASSERT_EQ(vmx::VmxOpen(cartella + "arch", 0, 3, h), 0);
        ASSERT_EQ(vmx::VmxPut(h, "K1", vmx::Record{int32_t(1), std::string("uno")}, 1), 0);
        vmx::VmxClose(h);
    };
    auto scriviArchivio = [](const std::string& cartella) -> int16_t {
        int32_t h = 0;
        int16_t st = vmx::VmxOpen(cartella + "arch", 0, 3, h);
        if (st != 0) return st;
        st = vmx::VmxPut(h, "K2", vmx::Record{int32_t(2), std::string("due")}, 1);
        vmx::VmxClose(h);
        return st;
    };
    auto nulla = [](const std::string&) {};
    const Caso casi[] = {
        {"the operations' lock file, an operation on a condominium", vmx::kFileAmbitiOperazioni, nulla,
         [](const std::string& c) {
             vmx::Operazione op;
             return op.Inizia(c, "apertura-1", {1}, "l'apertura della gestione");
         },
         true},
        {"the operations' lock file, a restore (the whole folder)", vmx::kFileAmbitiOperazioni, nulla,
         [](const std::string& c) {
             vmx::Operazione op;
             return op.Inizia(c, "ripristino", {vmx::kTuttaLaCartella}, "il ripristino di un backup");
         },
         true},
        {"the file of the periods' holds, a write of an archive", vmx::kFileGestioni, archivio, scriviArchivio,
         true},
        {"the log, a line written", vmx::kFileRegistroOperazioni, nulla,
         [](const std::string& c) { return vmx::VmxRegistraOperazione(c, "riga"); }, true},
        {"the log, the recovery of an interrupted operation", vmx::kFileRegistroOperazioni,
         [](const std::string& c) { fs::create_directory(c + ".zpop-prova"); },
         [](const std::string& c) -> int16_t {
             const std::vector<std::string> righe = vmx::VmxRecuperaOperazioni(c);
             EXPECT_EQ(righe.size(), 1u);
             EXPECT_FALSE(fileExists(c + ".zpop-prova"));
             return 0;
         },
         false},
        {"the identity file, a new folder's first archive", "zeplano-vmx.id", nulla,
         [](const std::string& c) { return vmx::VmxCreate(c + "nuovo", 10, 0, 0, 0, kPiccolo); }, false},
        {"the identity file's temporary file", ".zeplano-vmx.id." + std::to_string(::getpid()) + ".tmp", nulla,
         [](const std::string& c) { return vmx::VmxCreate(c + "nuovo", 10, 0, 0, 0, kPiccolo); }, false},
        {"an archive's database, opened and written", ism, nulla, scriviArchivio, true},
        {"an archive's database, created", ism, nulla,
         [](const std::string& c) { return vmx::VmxCreate(c + "arch", 10, 0, 0, 0, kPiccolo); }, true},
        {"an archive's lock file", "arch.ISD", archivio, scriviArchivio, true},
        {"an archive's journal", "", archivio, scriviArchivio, true},
    };
    for (const bool pendente : {false, true})
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (pendente ? ", the link pointing nowhere" : ""));
            MemoryDir dir, fuori;
            const std::string cartella = dir.path();
            vmx::detail::forgetFolders();
            c.prepara(cartella);
            // The journal's name carries the archive's identity.
            const std::string foglia =
                c.file.empty() ? fs::path(vmx::VmxJournalFile(cartella + ism)).filename().string() : c.file;
            fs::remove(cartella + foglia);
            const std::string bersaglio = fuori.path() + "bersaglio";
            if (!pendente) writeFile(bersaglio, "di un altro");
            fs::create_symlink(bersaglio, cartella + foglia);

            const int16_t st = c.scrive(cartella);
            const vmx::VmxFailure guasto = vmx::VmxLastFailure();
            if (c.rifiutato) {
                EXPECT_EQ(st, vmx::kDiskError);
                EXPECT_EQ(guasto.cause, vmx::VmxCause::Link);
                EXPECT_EQ(fs::path(guasto.file).filename().string(), foglia);
                const QString testo = zp::Spiegazione_errore_disco();
                EXPECT_TRUE(testo.startsWith(QStringLiteral("Il file \"") + QString::fromStdString(foglia)
                                             + QStringLiteral("\" della cartella dei dati \"")))
                    << testo.toStdString();
                EXPECT_TRUE(testo.contains(QStringLiteral("è un collegamento simbolico"))) << testo.toStdString();
            } else {
                EXPECT_EQ(st, 0);
            }
            // Nothing went through the link, which is still there, and the
            // folder lists it.
            if (pendente)
                EXPECT_FALSE(fileExists(bersaglio));
            else
                EXPECT_EQ(fileBytes(bersaglio), "di un altro");
            EXPECT_TRUE(Collegamento(cartella + foglia) || foglia[0] == '.');
            if (foglia[0] != '.') EXPECT_EQ(vmx::VmxCollegamenti(cartella), std::vector<std::string>{foglia});
            // The link taken away, the same thing is done.
            fs::remove(cartella + foglia);
            if (c.rifiutato && foglia != ism) EXPECT_EQ(c.scrive(cartella), 0);
        }
}

TEST(VmxCollegamenti, ATemporaryFileOfACreationIsRemovedOnlyWhenNothingHoldsIt)
{
    // Temporary files of creations (".<archive>.ISM.<machine>.<process>.<n>.tmp")
    // of processes this machine does not have: this machine's name (a
    // cloned machine has it too) or another one, held or not by an open
    // file's lock as a running creation holds it, young or old, and empty
    // (a creation that has just made it) or not.
    const std::string macchina = NomeMacchina();
    struct Caso {
        const char* nome;
        std::string macchina;
        bool tenuto, vecchio, vuoto;
        bool tolto;
    };
    const Caso casi[] = {
        {"this name, held, young", macchina, true, false, false, false},
        {"this name, held, old", macchina, true, true, false, false},
        {"this name, free, young", macchina, false, false, false, true},
        {"this name, free, young, empty", macchina, false, false, true, false},
        {"this name, free, old", macchina, false, true, false, true},
        {"another name, free, young", "altra-postazione", false, false, false, false},
        {"another name, free, old", "altra-postazione", false, true, false, true},
        {"another name, held, old", "altra-postazione", true, true, false, false},
    };
    MemoryDir dir;
    const std::string cartella = dir.path();
    std::vector<int> tenuti;
    std::vector<std::string> file;
    int n = 0;
    for (const Caso& c : casi) {
        const std::string f = cartella + ".t" + std::to_string(++n) + ".ISM." + c.macchina + ".99999999.1.tmp";
        writeFile(f, c.vuoto ? "" : "a metà");
        if (c.tenuto) {
            const int fd = zp::ApriFileBlocco(f, false);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(zp::BloccaFile(fd, 0, 1), zp::EsitoBlocco::Preso);
            tenuti.push_back(fd);
        }
        if (c.vecchio) Invecchia(f, 20 * 60);
        file.push_back(f);
    }
    ASSERT_EQ(vmx::VmxCreate(cartella + "nuovo", 10, 0, 0, 0, kPiccolo), 0);
    for (std::size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(!fileExists(file[i]), casi[i].tolto) << casi[i].nome;
    // The creations holding theirs end without finishing (killed): the next
    // creation removes what they left that holds something.
    for (int fd : tenuti) ::close(fd);
    ASSERT_EQ(vmx::VmxCreate(cartella + "altro", 10, 0, 0, 0, kPiccolo), 0);
    for (std::size_t i = 0; i < file.size(); ++i)
        if (casi[i].tenuto)
            EXPECT_EQ(!fileExists(file[i]), casi[i].macchina == macchina || casi[i].vecchio) << casi[i].nome;
}

TEST(VmxCollegamenti, ACreationHoldsItsTemporaryFileUntilTheArchiveIsInPlace)
{
    // A creation in another process stopped at its first sync, its
    // temporary file made: the file is held, and a creation here keeps it;
    // let go, the first one makes its archive.
    MemoryDir dir;
    const std::string cartella = dir.path();
    Child figlio({"/usr/bin/env", "ZEPLANO_VMX_STOP_AT_SYNC=1", helper("group_helper"), "create", cartella + "lento"});
    ASSERT_TRUE(figlio.started());
    ASSERT_TRUE(figlio.stoppedOrEnded());
    std::vector<std::string> provvisori;
    for (const auto& e : fs::directory_iterator(cartella)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(".lento.ISM.", 0) == 0) provvisori.push_back(e.path().string());
    }
    ASSERT_EQ(provvisori.size(), 1u);
    EXPECT_EQ(zp::BloccoAltrui(provvisori[0], 0, 1), zp::StatoBlocco::Tenuto);
    ASSERT_EQ(vmx::VmxCreate(cartella + "veloce", 10, 0, 0, 0, kPiccolo), 0);
    EXPECT_TRUE(fileExists(provvisori[0]));
    figlio.resume();
    EXPECT_EQ(figlio.readLine(), "created 0");
    EXPECT_EQ(figlio.wait(), 0);
    EXPECT_FALSE(fileExists(provvisori[0]));
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(cartella + "lento", 0, 3, h), 0);
    vmx::VmxClose(h);
}

TEST(VmxCollegamenti, AFileReplacedByALinkAfterTheFolderWasReadIsListed)
{
    // The links are told from the store's listing of the folder, read once:
    // a file of the program that becomes a link afterwards (another one
    // moved onto its name, or removed and made again as a link), or a new
    // name made as one, is listed all the same, in a folder followed and in
    // one looked at as a share; and no longer once it is a file again.
    for (const bool segui : {true, false}) {
        SCOPED_TRACE(segui ? "followed" : "not followed");
        vmx::detail::seguiCartelle(segui);
        MemoryDir dir, fuori;
        const std::string cartella = dir.path();
        ASSERT_EQ(vmx::VmxCreate(cartella + "arch", 10, 0, 0, 0, kPiccolo), 0);
        writeFile(fuori.path() + "bersaglio", "di un altro");
        EXPECT_TRUE(vmx::VmxCollegamenti(cartella).empty());

        fs::create_symlink(fuori.path() + "bersaglio", cartella + "appoggio");
        fs::rename(cartella + "appoggio", cartella + "arch.ISD");
        EXPECT_EQ(vmx::VmxCollegamenti(cartella), std::vector<std::string>{"arch.ISD"});

        fs::remove(cartella + "arch.ISF");
        fs::create_symlink(fuori.path() + "bersaglio", cartella + "arch.ISF");
        fs::create_symlink(fuori.path() + "altrove", cartella + "nuovo.ISM");
        // A name of nobody's is none of the program's business.
        fs::create_symlink(fuori.path() + "bersaglio", cartella + "appunti.txt");
        EXPECT_EQ(vmx::VmxCollegamenti(cartella), (std::vector<std::string>{"arch.ISD", "arch.ISF", "nuovo.ISM"}));

        writeFile(cartella + "appoggio", "");
        fs::rename(cartella + "appoggio", cartella + "arch.ISD");
        fs::remove(cartella + "nuovo.ISM");
        EXPECT_EQ(vmx::VmxCollegamenti(cartella), std::vector<std::string>{"arch.ISF"});
    }
    vmx::detail::seguiCartelle(true);
}
