// The folder operations of the store: what the recovery makes of each
// leftover a crash can leave (and the line it writes in the data folder's
// log), and an operation running in another process left alone.
#include <gtest/gtest.h>

#include "platform/UccisioneOperazione.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace vmxtest;

namespace {

class VmxOperazioneTest : public ::testing::Test {
protected:
    zp::test::TempDir dir;
    std::string cartella = dir.path();

    std::vector<std::string> Voci() const
    {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(cartella))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    std::string Registro() const { return fileBytes(cartella + vmx::kFileRegistroOperazioni); }
};

// Builds two new files and replaces one, then confirms; killed at sync `n`
// (0: never).
void Operazione(const std::string& cartella, int n)
{
    vmx::detail::crashAtSync(n);
    vmx::Operazione op;
    if (op.Inizia(cartella, "prova") != 0) ::_exit(2);
    writeFile(op.Appoggio() + "nuovo1.dat", "uno");
    writeFile(op.Appoggio() + "nuovo2.dat", "due");
    writeFile(op.Appoggio() + "VECCHIO.DAT", "sostituito");
    op.Metti("nuovo1.dat");
    op.Metti("nuovo2.dat");
    op.Metti("VECCHIO.DAT");
    op.Togli("doomed.dat");
    if (op.Conferma() != 0) ::_exit(3);
}

TEST_F(VmxOperazioneTest, OgniAvanzoDiUnCrashVieneCompletatoOTolto)
{
    struct Caso {
        const char* nome;
        int sync; // the kill: 1 the list's sync, 2 the folder's, 3 after the first file moved
        std::vector<std::string> attese;
        const char* riga; // the log's line, "" for none
    };
    const std::vector<std::string> prima = {"doomed.dat", "vecchio.dat"};
    const std::vector<std::string> dopo = {"nuovo1.dat", "nuovo2.dat", "vecchio.dat", vmx::kFileRegistroOperazioni};
    const Caso casi[] = {
        {"before the list is on the disk", 1, prima, "Operazione interrotta \"prova\" annullata"},
        {"the list written, nothing moved", 2, dopo, "Operazione interrotta \"prova\" completata."},
        {"one file moved", 3, dopo, "Operazione interrotta \"prova\" completata."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directories(cartella);
        writeFile(cartella + "vecchio.dat", "vecchio");
        writeFile(cartella + "doomed.dat", "via");
        ASSERT_TRUE(uccisione::UccisaAlSync(c.sync, [&] { Operazione(cartella, c.sync); }));
        const std::vector<std::string> righe = vmx::VmxRecuperaOperazioni(cartella);
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0].rfind(c.riga, 0), 0u) << righe[0];
        std::vector<std::string> attese = c.attese;
        if (attese == prima) attese.push_back(vmx::kFileRegistroOperazioni);
        std::sort(attese.begin(), attese.end());
        EXPECT_EQ(Voci(), attese);
        EXPECT_NE(Registro().find(righe[0]), std::string::npos);
        if (attese.size() == 4u) {
            EXPECT_EQ(fileBytes(cartella + "vecchio.dat"), "sostituito"); // under its own letter case
            EXPECT_EQ(fileBytes(cartella + "nuovo2.dat"), "due");
        } else {
            EXPECT_EQ(fileBytes(cartella + "vecchio.dat"), "vecchio");
        }
    }
}

// An operation running in another process: its folder is left alone by the
// recovery, the same operation cannot begin meanwhile, and once that
// process is gone its leftover is removed by the next one to begin.
TEST_F(VmxOperazioneTest, UnOperazioneInCorsoAltroveNonVieneToccata)
{
    int verso_figlio[2], dal_figlio[2];
    ASSERT_EQ(::pipe(verso_figlio), 0);
    ASSERT_EQ(::pipe(dal_figlio), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(verso_figlio[1]);
        ::close(dal_figlio[0]);
        vmx::Operazione op;
        const char pronto = op.Inizia(cartella, "prova") == 0 ? 'y' : 'n';
        writeFile(op.Appoggio() + "nuovo.dat", "in corso");
        (void)!::write(dal_figlio[1], &pronto, 1);
        char c;
        (void)!::read(verso_figlio[0], &c, 1); // until the test lets it go
        ::_exit(0);                             // gone without confirming
    }
    ::close(verso_figlio[0]);
    ::close(dal_figlio[1]);
    char pronto = 0;
    ASSERT_EQ(::read(dal_figlio[0], &pronto, 1), 1);
    ASSERT_EQ(pronto, 'y');
    EXPECT_TRUE(vmx::VmxRecuperaOperazioni(cartella).empty());
    EXPECT_TRUE(fileExists(cartella + ".zpop-prova/nuovo.dat"));
    {
        vmx::Operazione op;
        EXPECT_EQ(op.Inizia(cartella, "prova"), vmx::kBusy);
    }
    ::close(verso_figlio[1]);
    ::close(dal_figlio[0]);
    int stato = 0;
    ::waitpid(pid, &stato, 0);

    std::vector<std::string> righe;
    vmx::Operazione op;
    ASSERT_EQ(op.Inizia(cartella, "prova", &righe), 0);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].rfind("Operazione interrotta \"prova\" annullata", 0), 0u);
    EXPECT_FALSE(fileExists(op.Appoggio() + "nuovo.dat"));
    op.Annulla();
    EXPECT_EQ(Voci(), std::vector<std::string>{vmx::kFileRegistroOperazioni});
}

} // namespace

// A place no rename can fill (a folder under the new file's name) stops the
// operation before it is done: the data folder stays as it was.
TEST_F(VmxOperazioneTest, UnPostoCheNonSiPuoSostituireFermaLOperazionePrima)
{
    std::filesystem::create_directories(cartella + "nuovo2.dat");
    writeFile(cartella + "doomed.dat", "via");
    vmx::Operazione op;
    ASSERT_EQ(op.Inizia(cartella, "prova"), 0);
    writeFile(op.Appoggio() + "nuovo1.dat", "uno");
    writeFile(op.Appoggio() + "nuovo2.dat", "due");
    op.Togli("doomed.dat");
    op.Metti("nuovo1.dat");
    op.Metti("nuovo2.dat");
    bool completare = true;
    EXPECT_EQ(op.Conferma(&completare), vmx::kDiskError);
    EXPECT_FALSE(completare);
    EXPECT_EQ(Voci(), (std::vector<std::string>{"doomed.dat", "nuovo2.dat"}));
}
