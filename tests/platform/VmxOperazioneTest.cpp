// The folder operations of the store: what the recovery makes of each
// leftover a crash can leave (and the line it writes in the data folder's
// log), and an operation running in another process left alone.
#include <gtest/gtest.h>

#include "platform/UccisioneOperazione.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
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

// An operation on part 3 that replaces "vecchio.dat" with "nuovo", killed
// once its list is on the disk, nothing moved yet; false when it was not
// killed.
bool InterrottaSullaParte3(const std::string& cartella)
{
    return uccisione::UccisaAlSync(2, [&] {
        vmx::Operazione op;
        if (op.Inizia(cartella, "interrotta", {3}, "la prova interrotta") != 0) ::_exit(2);
        writeFile(op.Appoggio() + "vecchio.dat", "nuovo");
        op.Metti("vecchio.dat");
        op.Conferma();
    });
}

// An operation `nome` on the parts `parti` begun by another process, which
// holds it until this one goes out of scope.
class OperazioneAltrove {
public:
    OperazioneAltrove(const std::string& cartella, const std::string& nome, const std::vector<int>& parti,
                      const std::string& descrizione)
    {
        if (::pipe(verso_figlio_) != 0 || ::pipe(dal_figlio_) != 0) return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            vmx::Operazione op;
            const char pronto = op.Inizia(cartella, nome, parti, descrizione) == 0 ? 'y' : 'n';
            (void)!::write(dal_figlio_[1], &pronto, 1);
            char x;
            (void)!::read(verso_figlio_[0], &x, 1); // until it is let go
            op.Annulla();
            ::_exit(0);
        }
        char pronto = 0;
        pronta_ = pid_ > 0 && ::read(dal_figlio_[0], &pronto, 1) == 1 && pronto == 'y';
    }
    ~OperazioneAltrove()
    {
        if (pid_ > 0) {
            (void)!::write(verso_figlio_[1], "v", 1);
            int stato = 0;
            ::waitpid(pid_, &stato, 0);
        }
        for (int f : {verso_figlio_[0], verso_figlio_[1], dal_figlio_[0], dal_figlio_[1]})
            if (f >= 0) ::close(f);
    }
    OperazioneAltrove(const OperazioneAltrove&) = delete;
    OperazioneAltrove& operator=(const OperazioneAltrove&) = delete;
    bool Pronta() const { return pronta_; }

private:
    int verso_figlio_[2] = {-1, -1}, dal_figlio_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool pronta_ = false;
};

// The folders followed where they can be, or every one looked at as one on
// a share, for as long as it lives; followed again after.
class CartelleSeguite {
public:
    explicit CartelleSeguite(bool segui) { vmx::detail::seguiCartelle(segui); }
    ~CartelleSeguite() { vmx::detail::seguiCartelle(true); }
    CartelleSeguite(const CartelleSeguite&) = delete;
    CartelleSeguite& operator=(const CartelleSeguite&) = delete;
};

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

// Operations on the same part of the folder never run at once: while another
// process holds a part, an operation asking for it (or for the whole folder)
// is refused at once and told what holds it and where; one on other parts
// runs, and so does one begun without parts.
TEST_F(VmxOperazioneTest, UnaParteTenutaDaUnAltroProcessoRifiutaLeOperazioniCheLaChiedono)
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    struct Richiesta {
        std::vector<int> parti; // empty: an operation begun without parts
        int16_t stato;
    };
    struct Caso {
        const char* nome;
        std::vector<int> tenute;
        std::vector<Richiesta> richieste;
    };
    const int tutta = vmx::kTuttaLaCartella;
    const Caso casi[] = {
        {"one part held", {1}, {{{1}, vmx::kBusy}, {{2, 1}, vmx::kBusy}, {{tutta}, vmx::kBusy}, {{2}, 0}, {{}, 0}}},
        {"two parts held", {4, 2}, {{{2}, vmx::kBusy}, {{4}, vmx::kBusy}, {{3}, 0}}},
        {"the whole folder held", {tutta}, {{{1}, vmx::kBusy}, {{999}, vmx::kBusy}, {{tutta}, vmx::kBusy}, {{}, 0}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        {
            const OperazioneAltrove altrove(cartella, "tenuta", c.tenute, "la prova in corso");
            ASSERT_TRUE(altrove.Pronta());
            for (const Richiesta& r : c.richieste) {
                vmx::Operazione op;
                const int16_t stato = r.parti.empty() ? op.Inizia(cartella, "altra")
                                                      : op.Inizia(cartella, "altra", r.parti, "un'altra prova");
                EXPECT_EQ(stato, r.stato) << r.parti.size();
                if (stato == vmx::kBusy) {
                    EXPECT_EQ(op.InCorso().postazione, host);
                    EXPECT_EQ(op.InCorso().descrizione, "la prova in corso");
                }
            }
        }
        // Let go: the parts are free again.
        vmx::Operazione op;
        EXPECT_EQ(op.Inizia(cartella, "tenuta", c.tenute, "di nuovo"), 0);
        EXPECT_TRUE(op.InCorso().descrizione.empty());
    }
}

// What a crash left of an operation on a part is completed by the next
// operation on that part before it begins, whatever its name; an operation
// on another part leaves it alone.
TEST_F(VmxOperazioneTest, UnAvanzoSullaStessaParteECompletatoPrimaDiIniziare)
{
    writeFile(cartella + "vecchio.dat", "vecchio");
    ASSERT_TRUE(InterrottaSullaParte3(cartella));
    {
        std::vector<std::string> righe;
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(cartella, "altra", {4}, "un'altra parte", &righe), 0);
        EXPECT_TRUE(righe.empty());
        EXPECT_TRUE(fileExists(cartella + ".zpop-interrotta/operazione"));
        EXPECT_EQ(fileBytes(cartella + "vecchio.dat"), "vecchio");
    }
    std::vector<std::string> righe;
    vmx::Operazione op;
    ASSERT_EQ(op.Inizia(cartella, "seguente", {3}, "la stessa parte", &righe), 0);
    EXPECT_EQ(righe, std::vector<std::string>{"Operazione interrotta \"interrotta\" completata."});
    EXPECT_EQ(fileBytes(cartella + "vecchio.dat"), "nuovo");
    EXPECT_FALSE(fileExists(cartella + ".zpop-interrotta"));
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

// In a folder of thousands of files whose names this process keeps (on a
// local disk, followed through the system's notices, not read again), what
// other processes do with operations is seen all the same: a leftover of an
// operation a crash interrupted is completed at the start and by the next
// operation on its part, and an operation running elsewhere on that part,
// whose lock was gone round (the file of the parts deleted), refuses it.
TEST_F(VmxOperazioneTest, InUnaCartellaGrandeGliAvanziEIlLavoroAltruiSiVedonoComunque)
{
    // Followed where the system can, and looked at as a share is.
    for (const bool segui : {true, false}) {
        const CartelleSeguite modo(segui);
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directories(cartella);
        for (int i = 0; i < 3000; ++i)
            writeFile(cartella + std::to_string(100 + i % 200) + "0" + std::to_string(1 + i % 3) + "x" +
                          std::to_string(i) + ".ISM",
                      "");
        // The folder's names kept by this process before anything happens.
        {
            vmx::Operazione op;
            ASSERT_EQ(op.Inizia(cartella, "sguardo", {7}, "uno sguardo"), 0);
        }
        const bool seguita = vmx::detail::cartellaSeguita(cartella);

        struct Caso {
            const char* nome;
            bool avvio; // completed by the start's recovery, else by the next operation on the part
        };
        for (const Caso& c : {Caso{"at the start", true}, Caso{"by the next operation on its part", false}}) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(seguita ? "followed" : "read at every look");
            writeFile(cartella + "vecchio.dat", "vecchio");
            ASSERT_TRUE(InterrottaSullaParte3(cartella));
            std::vector<std::string> righe;
            if (c.avvio) {
                for (const vmx::OperazioneRecuperata& r : vmx::VmxRecuperaOperazioniEsiti(cartella))
                    righe.push_back(r.riga);
            } else {
                vmx::Operazione op;
                ASSERT_EQ(op.Inizia(cartella, "seguente", {3}, "la stessa parte", &righe), 0);
            }
            EXPECT_EQ(righe, std::vector<std::string>{"Operazione interrotta \"interrotta\" completata."});
            EXPECT_EQ(fileBytes(cartella + "vecchio.dat"), "nuovo");
            EXPECT_FALSE(fileExists(cartella + ".zpop-interrotta"));
        }

        // Another process runs an operation on part 3 and the file of the
        // parts is deleted under it: its folder says it holds the part.
        {
            const OperazioneAltrove altrove(cartella, "altrove", {3}, "la prova altrove");
            ASSERT_TRUE(altrove.Pronta());
            ASSERT_EQ(::unlink((cartella + vmx::kFileAmbitiOperazioni).c_str()), 0);
            vmx::Operazione op;
            EXPECT_EQ(op.Inizia(cartella, "rifiutata", {3}, "quella rifiutata"), vmx::kBusy);
            EXPECT_EQ(op.InCorso().descrizione, "la prova altrove");
            vmx::Operazione altra;
            EXPECT_EQ(altra.Inizia(cartella, "accolta", {4}, "un'altra parte"), 0);
        }
        vmx::Operazione op;
        EXPECT_EQ(op.Inizia(cartella, "rifiutata", {3}, "di nuovo"), 0);
    }
}

// An operation on a period's archives finds the files it replaces or
// deletes in whatever letter case they are, with the journals of those it
// deletes, and leaves every other file as it was: where the folder is
// followed, and where it is looked at as a share is, at once after it
// changed; and when it held the period and read the condominium's names
// before its steps (TieniELeggi), among those names, a file of another
// place (the condominium's own archive) still found on the disk.
TEST_F(VmxOperazioneTest, IFileDiUnPeriodoSiTrovanoInOgniMaiuscolaConISuoiGiornali)
{
    struct Caso {
        const char* nome;
        bool segui;
        bool letti; // the period held and the names read first
    };
    const Caso casi[] = {
        {"followed", true, false},
        {"as on a share", false, false},
        {"followed, the names read under the hold", true, true},
        {"as on a share, the names read under the hold", false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const CartelleSeguite modo(c.segui);
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directories(cartella);
        // The other condominiums' files of the same period.
        std::vector<std::string> altri;
        for (int i = 0; i < 300; ++i)
            altri.push_back(std::to_string(200 + i % 70) + "04x" + std::to_string(i) + ".ISM");
        for (const std::string& n : altri) writeFile(cartella + n, "altro");
        for (const char* n : {"00104GES.ISM", "00104GES.ISD", "00104ab.ISM", "001CC.ISM", "001cc.ISD"})
            writeFile(cartella + n, "via");
        writeFile(cartella + "00104GES.ISM-journal", "giornale");
        writeFile(cartella + "00104cd.ism", "vecchio");
        writeFile(cartella + "00105ges.ISM", "resta");
        writeFile(cartella + "00104ge.ISM", "resta");

        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(cartella, "periodo", {1}, "la prova del periodo"), 0);
        if (c.letti) {
            std::vector<std::string> nomi;
            ASSERT_EQ(op.TieniELeggi({cartella + "00104ges", cartella + "00104ab", cartella + "00104CD"}, "001", nomi),
                      0);
            std::sort(nomi.begin(), nomi.end());
            EXPECT_EQ(nomi, (std::vector<std::string>{"00104GES.ISD", "00104GES.ISM", "00104GES.ISM-journal",
                                                      "00104ab.ISM", "00104cd.ism", "00104ge.ISM", "00105ges.ISM",
                                                      "001CC.ISM", "001cc.ISD"}));
        }
        writeFile(op.Appoggio() + "00104CD.ISM", "nuovo");
        op.Togli("00104ges");
        op.Togli("00104ab");
        op.Metti("00104CD");
        op.Togli("001cc");
        ASSERT_EQ(op.Conferma(), 0);

        // What stays, besides the store's own files ("zeplano...").
        std::vector<std::string> attese = altri;
        for (const char* n : {"00104cd.ism", "00105ges.ISM", "00104ge.ISM"}) attese.push_back(n);
        std::sort(attese.begin(), attese.end());
        std::vector<std::string> voci = Voci();
        voci.erase(std::remove_if(voci.begin(), voci.end(),
                                  [](const std::string& n) { return n.rfind("zeplano", 0) == 0; }),
                   voci.end());
        EXPECT_EQ(voci, attese);
        EXPECT_EQ(fileBytes(cartella + "00104cd.ism"), "nuovo"); // under its own letter case
        EXPECT_EQ(fileBytes(cartella + "00104ge.ISM"), "resta");
    }
}

// Each operation running marks its folder in the data folder's folder of
// the operations running, where the others look for it; the mark goes with
// the operation (confirmed, given up, or completed after a kill by the
// start or by the next operation on its part), and so does that folder
// once empty. A mark whose operation's folder is gone is taken away by the
// next look; one of an operation running elsewhere stays.
TEST_F(VmxOperazioneTest, OgniOperazioneInCorsoHaIlSuoSegnoCheSeNeVaConLei)
{
    const std::string segni = cartella + vmx::kCartellaInCorso + "/";
    auto marcate = [&] {
        std::vector<std::string> v;
        if (!std::filesystem::exists(segni)) return v;
        for (const auto& e : std::filesystem::directory_iterator(segni)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    };
    {
        // Made for every user of the data folder, whatever the umask: the
        // others' operations put their marks there.
        ASSERT_EQ(::chmod(cartella.c_str(), 0770), 0);
        const mode_t umask = ::umask(077);
        vmx::Operazione op;
        const int16_t iniziata = op.Inizia(cartella, "prima", {1}, "la prima");
        ::umask(umask);
        ASSERT_EQ(iniziata, 0);
        const std::vector<std::string> m = marcate();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].rfind(".zpop-prima.", 0), 0u) << m[0];
        struct stat sb {};
        ASSERT_EQ(::lstat(segni.c_str(), &sb), 0);
        EXPECT_TRUE(S_ISDIR(sb.st_mode));
        EXPECT_EQ(sb.st_mode & 0777, 0770u);
        op.Annulla();
        EXPECT_FALSE(std::filesystem::exists(segni));
    }
    {
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(cartella, "confermata", {1}, "la confermata"), 0);
        writeFile(op.Appoggio() + "nuovo.dat", "nuovo");
        op.Metti("nuovo.dat");
        ASSERT_EQ(op.Conferma(), 0);
        EXPECT_FALSE(std::filesystem::exists(segni));
    }
    // Killed after its list: its mark stays until it is completed.
    writeFile(cartella + "vecchio.dat", "vecchio");
    ASSERT_TRUE(InterrottaSullaParte3(cartella));
    ASSERT_EQ(marcate().size(), 1u);
    {
        std::vector<std::string> righe;
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(cartella, "seguente", {3}, "la stessa parte", &righe), 0);
        EXPECT_EQ(righe, std::vector<std::string>{"Operazione interrotta \"interrotta\" completata."});
        ASSERT_EQ(marcate().size(), 1u);
        EXPECT_EQ(marcate()[0].rfind(".zpop-seguente.", 0), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(segni));
    EXPECT_EQ(fileBytes(cartella + "vecchio.dat"), "nuovo");

    // A mark left by a process killed once its folder was gone, beside the
    // mark of an operation running elsewhere.
    const OperazioneAltrove altrove(cartella, "altrove", {5}, "la prova altrove");
    ASSERT_TRUE(altrove.Pronta());
    ASSERT_EQ(marcate().size(), 1u);
    const std::string suo = marcate()[0];
    writeFile(segni + ".zpop-finita.77-0000000000000001", "");
    {
        vmx::Operazione op;
        EXPECT_EQ(op.Inizia(cartella, "accanto", {5}, "quella accanto"), vmx::kBusy);
        EXPECT_EQ(op.InCorso().descrizione, "la prova altrove");
        ASSERT_EQ(op.Inizia(cartella, "accanto", {6}, "quella accanto"), 0);
    }
    EXPECT_EQ(marcate(), std::vector<std::string>{suo});
}

// Something that is no folder at the name of the folder of the operations
// running (a file, a link to a folder elsewhere, a named pipe, put there
// by another user) stops every operation before it writes anything: it is
// named, left as it is, never followed nor waited on.
TEST_F(VmxOperazioneTest, QualcosaCheNonECartellaAlNomeDeiSegniFermaLOperazioneENominato)
{
    const std::string nome = cartella + vmx::kCartellaInCorso;
    const zp::test::TempDir fuori;
    const std::string altrove = fuori.path() + "altrove/";
    struct Caso {
        const char* tipo;
        std::function<void()> metti;
        vmx::VmxCause causa;
    };
    const Caso casi[] = {
        {"a file", [&] { writeFile(nome, "suo"); }, vmx::VmxCause::NotAFile},
        {"a link to a folder elsewhere",
         [&] {
             std::filesystem::create_directories(altrove);
             std::filesystem::create_directory_symlink(altrove, nome);
         },
         vmx::VmxCause::Link},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(nome.c_str(), 0666), 0); }, vmx::VmxCause::NotAFile},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directories(cartella);
        writeFile(cartella + "vecchio.dat", "vecchio");
        c.metti();
        struct stat prima {};
        ASSERT_EQ(::lstat(nome.c_str(), &prima), 0);
        vmx::Operazione op;
        EXPECT_EQ(op.Inizia(cartella, "prova", {1}, "la prova"), vmx::kDiskError);
        EXPECT_EQ(vmx::VmxLastFailure().cause, c.causa);
        EXPECT_EQ(vmx::VmxLastFailure().file, nome);
        struct stat dopo {};
        ASSERT_EQ(::lstat(nome.c_str(), &dopo), 0);
        EXPECT_EQ(dopo.st_ino, prima.st_ino);
        EXPECT_EQ(dopo.st_mode, prima.st_mode);
        EXPECT_EQ(Voci(), (std::vector<std::string>{"vecchio.dat", vmx::kCartellaInCorso, vmx::kFileAmbitiOperazioni}));
        if (std::filesystem::exists(altrove)) EXPECT_TRUE(std::filesystem::is_empty(altrove));
    }
}
