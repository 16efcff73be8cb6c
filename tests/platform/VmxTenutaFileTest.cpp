// The holds' file of the data folder when it is not the one the program
// made: deleted, renamed over, replaced by a folder, another user's file that
// this one may only read, its mark cleared. A command holding a period alone
// is never gone round unseen, a writer never writes into archives an
// operation is moving, and a workstation that cannot write the file is told
// which file and what to do.
#include <gtest/gtest.h>

#include "platform/UccisioneOperazione.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/PostazioneFiglia.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

using namespace vmxtest;
using zp::test::PostazioneFiglia;

namespace tenuta_file_test {

enum class Guasto { Eliminato, Rinominato, Cartella, AltroUtente };

const char* NomeGuasto(Guasto g)
{
    switch (g) {
    case Guasto::Eliminato: return "deleted";
    case Guasto::Rinominato: return "renamed over";
    case Guasto::Cartella: return "a folder in its place";
    case Guasto::AltroUtente: return "another user's, mode 0644";
    }
    return "";
}

constexpr uid_t kNessuno = 65534;

// The user nobody, for a workstation logged in as another user.
bool DiventaNessuno()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNessuno) == 0 && ::setuid(kNessuno) == 0;
}

// Every user may read and write the folder and its files (as a folder shared
// by workstations logged in as different users is set up); the holds' file
// as `modo`.
void ApriATutti(const std::string& d, mode_t modo)
{
    ::chmod(d.c_str(), 0777);
    for (const auto& e : std::filesystem::directory_iterator(d))
        if (e.is_regular_file()) ::chmod(e.path().c_str(), 0666);
    ::chmod((d + vmx::kFileGestioni).c_str(), modo);
}

// The holds' file made not the one the holders locked, as by hand or by a
// program that knows nothing of it.
void Guasta(const std::string& d, Guasto g)
{
    const std::string f = d + vmx::kFileGestioni;
    switch (g) {
    case Guasto::Eliminato: ASSERT_EQ(::unlink(f.c_str()), 0); break;
    case Guasto::Rinominato:
        writeFile(d + "copia.lck", fileBytes(f));
        ASSERT_EQ(::rename((d + "copia.lck").c_str(), f.c_str()), 0);
        break;
    case Guasto::Cartella:
        ASSERT_EQ(::unlink(f.c_str()), 0);
        ASSERT_EQ(::mkdir(f.c_str(), 0777), 0);
        break;
    case Guasto::AltroUtente: ApriATutti(d, 0644); break;
    }
}

// Whether the process `pid` waits for a lock (it sleeps between its tries)
// rather than ending: true once it is seen waiting, false once it ended (not
// reaped: its status is still to be taken).
bool Attende(pid_t pid)
{
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return false;
        std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
        long numero = -1;
        if (f >> numero && numero == SYS_clock_nanosleep) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// What a write of the other workstation answered (its exit status).
enum Scrittura { kScritta = 0, kAttesaRifiutata = 1, kNonUnFile = 2, kAltro = 3, kInterrotta = 4 };

// Another workstation's registration: one group writing `chiave` into both
// archives of the period.
int Registra(const std::string& d, const std::string& chiave)
{
    int32_t a = 0, b = 0;
    if (vmx::VmxOpen(d + "00101mc", 0, 0, a) != 0 || vmx::VmxOpen(d + "00101cas", 0, 0, b) != 0) return kAltro;
    vmx::VmxGroupBegin();
    int16_t st = vmx::VmxPut(a, chiave, row("C", "20250101", chiave), 0);
    if (st == 0) st = vmx::VmxPut(b, chiave, row("C", "20250101", chiave), 0);
    if (st == 0) st = vmx::VmxGroupCommit();
    else vmx::VmxGroupRollback(st);
    const vmx::VmxFailure f = vmx::VmxLastFailure();
    if (st == 0) return kScritta;
    if (st == vmx::kBusy && f.cause == vmx::VmxCause::Interrupted) return kInterrotta;
    if (st == vmx::kBusy) return kAttesaRifiutata;
    if (st == vmx::kDiskError && f.cause == vmx::VmxCause::NotAFile) return kNonUnFile;
    std::fprintf(stderr, "write: status %d cause %d\n", st, static_cast<int>(f.cause));
    return kAltro;
}

// The version of the two archives (what the restore put there, or what
// was there) and whether the registration `chiave` is in each.
struct Libri {
    std::string versione[2];
    bool scritta[2] = {false, false};
};
Libri Leggi(const std::string& d, const std::string& chiave)
{
    Libri l;
    const char* archivi[] = {"00101mc", "00101cas"};
    for (int i = 0; i < 2; ++i) {
        int32_t h = 0;
        if (vmx::VmxOpen(d + archivi[i], 0, 0, h) != 0) {
            l.versione[i] = "non aperto";
            continue;
        }
        std::string ik, pk;
        vmx::Record r;
        l.versione[i] = vmx::VmxGet(h, 0, 0, "nuovo", ik, pk, r) == 0 && pk == "nuovo" ? "nuovo" : "vecchio";
        l.scritta[i] = vmx::VmxGet(h, 0, 0, chiave, ik, pk, r) == 0 && pk == chiave;
        vmx::VmxClose(h);
    }
    return l;
}

class VmxTenutaFile : public ::testing::Test {
protected:
    // Its folders reached by every user.
    VmxTenutaFile() { ::chmod(cartella.c_str(), 0777); }

    // A data folder of its own, with the period's two archives as of before.
    std::string Cartella(const std::string& nome)
    {
        const std::string d = cartella + nome + "/";
        EXPECT_EQ(::mkdir(d.c_str(), 0777), 0);
        for (const char* breve : {"00101mc", "00101cas"}) EXPECT_EQ(archiveWithRecord(d + breve, "vecchio"), 0);
        return d;
    }

    // A restore of the period's two archives (new ones, holding "nuovo").
    static int Ripristino(const std::string& d)
    {
        vmx::Operazione op;
        if (op.Inizia(d, "prova", {1}, "il ripristino di prova") != 0) return 1;
        for (const char* breve : {"00101mc", "00101cas"}) {
            if (archiveWithRecord(op.Appoggio() + breve, "nuovo") != 0) return 2;
            op.Metti(breve);
        }
        return op.Conferma() == 0 ? 0 : 3;
    }

    zp::test::TempDir dir;
    std::string cartella = dir.path();
};

// A command holding the period alone (as the consolidation does from its
// first read to its commit) while the holds' file is spoilt and another
// workstation registers in the period: the registration waits for it (the
// file another user's, the registration run as that user), or is refused
// naming the file (a folder in its place), or goes in through a file made
// anew, and then the command finds its hold lost and does not carry what it
// read. It never carries a period written unseen.
TEST_F(VmxTenutaFile, AHoldAloneIsNeverGoneRoundUnseen)
{
    struct Caso {
        Guasto guasto;
        int scrittura;  // the registration's answer
        bool attesa;    // seen waiting for the command
        int verifica;   // the command's look at its hold: 0 whole, 1 lost, 2 a folder
    };
    const Caso casi[] = {
        {Guasto::Eliminato, kScritta, false, 1},
        {Guasto::Rinominato, kScritta, false, 1},
        {Guasto::Cartella, kNonUnFile, false, 2},
        {Guasto::AltroUtente, kScritta, true, 0},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(NomeGuasto(c.guasto));
        const std::string d = Cartella("t" + std::to_string(++n));
        PostazioneFiglia comando(9);
        comando.Avvia([&d](PostazioneFiglia& io) {
            vmx::TenutaGestioni t;
            if (t.Prendi({d + "00101mc"}, "il consolidamento di prova") != 0) return 9;
            io.Dice();
            io.Aspetta();
            bool sostituito = false;
            const int16_t st = t.Verifica(sostituito, 0);
            if (st == vmx::kDiskError && vmx::VmxLastFailure().cause == vmx::VmxCause::NotAFile) return 2;
            if (st != 0) return 8;
            return sostituito && vmx::VmxLastFailure().cause == vmx::VmxCause::HoldLost ? 1 : 0;
        });
        ASSERT_TRUE(comando.Ascolta());
        Guasta(d, c.guasto);
        PostazioneFiglia altra(kAltro);
        const bool altroUtente = c.guasto == Guasto::AltroUtente;
        altra.Avvia([&d, altroUtente](PostazioneFiglia&) {
            if (altroUtente && !DiventaNessuno()) return 7;
            return Registra(d, "W");
        });
        EXPECT_EQ(Attende(altra.pid), c.attesa);
        comando.Via();
        EXPECT_EQ(comando.Fine(), c.verifica);
        EXPECT_EQ(altra.Fine(), c.scrittura);
        if (c.guasto == Guasto::Cartella) ASSERT_EQ(::rmdir((d + vmx::kFileGestioni).c_str()), 0);
        const Libri l = Leggi(d, "W");
        EXPECT_EQ(l.scritta[0], c.scrittura == kScritta);
        EXPECT_EQ(l.scritta[1], c.scrittura == kScritta);
    }
}

// A restore halted at each of its syncs while the holds' file is spoilt and
// another workstation registers in the period (one group, both archives).
// The registration goes in before the restore (which then replaces it), or
// waits for it and goes into the restored archives, or is refused naming
// the file; the restore goes on, or is refused before it changed anything,
// or (a folder in the file's place, after its point of no return) is
// completed at the next start once the folder is removed. The two archives
// are always of one version, the registration in both or in neither; one
// that waited is never lost.
TEST_F(VmxTenutaFile, ARestoreHaltedWithItsHoldsFileSpoiltKeepsTheBooksWhole)
{
    for (Guasto g : {Guasto::Eliminato, Guasto::Rinominato, Guasto::Cartella}) {
        SCOPED_TRACE(NomeGuasto(g));
        int attese = 0;
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            const std::string d = Cartella(std::string(NomeGuasto(g)).substr(0, 3) + std::to_string(sync));
            PostazioneFiglia ripristino(9);
            ripristino.Avvia([&d](PostazioneFiglia&) { return Ripristino(d); }, sync);
            if (!ripristino.Fermo()) break; // it ended before this sync
            Guasta(d, g);
            PostazioneFiglia altra(kAltro);
            altra.Avvia([&d](PostazioneFiglia&) { return Registra(d, "W"); });
            const bool attesa = Attende(altra.pid);
            ::kill(ripristino.pid, SIGCONT);
            const int esitoRipristino = ripristino.Fine();
            const int scrittura = altra.Fine();
            if (g == Guasto::Cartella) {
                EXPECT_EQ(scrittura, kNonUnFile);
                // The user removes the folder, as told; the next start
                // completes what the restore confirmed.
                ASSERT_EQ(::rmdir((d + vmx::kFileGestioni).c_str()), 0);
                vmx::VmxRecuperaOperazioni(d);
            } else {
                EXPECT_EQ(esitoRipristino, 0);
                EXPECT_TRUE(scrittura == kScritta) << scrittura;
            }
            attese += attesa;
            const Libri l = Leggi(d, "W");
            EXPECT_EQ(l.versione[0], l.versione[1]);
            EXPECT_EQ(l.scritta[0], l.scritta[1]);
            if (esitoRipristino == 0) EXPECT_EQ(l.versione[0], "nuovo");
            if (attesa && scrittura == kScritta) EXPECT_TRUE(l.scritta[0]) << "a registration that waited is lost";
        }
        if (g != Guasto::Cartella) EXPECT_GT(attese, 0); // some halts fall while the archives move
    }
}

// A restore killed at each of its syncs, then its holds' file deleted or
// its mark cleared (what the file said of it lost), then another
// workstation registers: while the restore's list is there the
// registration is refused, told that an operation must be completed; the
// start completes it, and the books are whole.
TEST_F(VmxTenutaFile, AnInterruptedRestoreIsFoundWhateverTheHoldsFileSays)
{
    for (bool eliminato : {true, false}) {
        SCOPED_TRACE(eliminato ? "holds' file deleted" : "mark cleared");
        int rifiutate = 0;
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            const std::string d = Cartella((eliminato ? "e" : "s") + std::to_string(sync));
            const bool uccisa = uccisione::UccisaAlSync(sync, [&d] {
                if (Ripristino(d) != 0) ::_exit(1);
            });
            const std::string f = d + vmx::kFileGestioni;
            if (eliminato) {
                ::unlink(f.c_str());
            } else if (fileExists(f)) {
                // The period's place (condominium 1, period 1): its mark.
                const int fd = ::open(f.c_str(), O_WRONLY);
                ASSERT_GE(fd, 0);
                const std::string zeri(254, '\0');
                ASSERT_EQ(::pwrite(fd, zeri.data(), zeri.size(), 101 * 256 + 2), 254);
                ::close(fd);
            }
            bool elenco = false;
            for (const auto& e : std::filesystem::directory_iterator(d))
                elenco = elenco || fileExists(e.path().string() + "/operazione");
            PostazioneFiglia altra(kAltro);
            altra.Avvia([&d](PostazioneFiglia&) { return Registra(d, "W"); });
            const int scrittura = altra.Fine();
            EXPECT_EQ(scrittura, elenco ? kInterrotta : kScritta);
            rifiutate += scrittura == kInterrotta;
            vmx::VmxRecuperaOperazioni(d);
            const Libri l = Leggi(d, "W");
            EXPECT_EQ(l.versione[0], l.versione[1]);
            EXPECT_EQ(l.scritta[0], l.scritta[1]);
            // Once completed the period is written again.
            if (scrittura == kInterrotta) EXPECT_EQ(Registra(d, "W2"), kScritta);
            if (!uccisa) break;
        }
        EXPECT_GT(rifiutate, 0);
    }
}

// The holds' files are made so that every user of the folder can take
// them, whatever the umask of the workstation that made them: another user
// then holds a period alone, and runs an operation, through them.
TEST_F(VmxTenutaFile, TheHoldsFilesAreMadeForEveryUserOfTheFolder)
{
    const std::string d = Cartella("u");
    ASSERT_EQ(::unlink((d + vmx::kFileGestioni).c_str()), 0);
    // A folder open to every user.
    ::chmod(d.c_str(), 0777);
    const mode_t prima = ::umask(077);
    {
        vmx::TenutaGestioni t;
        ASSERT_EQ(t.Prendi({d + "00101mc"}, "il consolidamento di prova", 0), 0);
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(d, "prova", {1}, "l'operazione di prova"), 0);
        op.Annulla();
    }
    ::umask(prima);
    for (const char* f : {vmx::kFileGestioni, vmx::kFileAmbitiOperazioni}) {
        struct stat sb {};
        ASSERT_EQ(::stat((d + f).c_str(), &sb), 0) << f;
        EXPECT_EQ(sb.st_mode & 0777, 0666u) << f;
    }
    ::chmod(d.c_str(), 0777);
    PostazioneFiglia altra(9);
    altra.Avvia([&d](PostazioneFiglia&) {
        if (!DiventaNessuno()) return 7;
        vmx::TenutaGestioni t;
        if (t.Prendi({d + "00101mc"}, "il consolidamento di prova", 0) != 0) return 1;
        vmx::Operazione op;
        if (op.Inizia(d, "prova", {1}, "l'operazione di prova") != 0) return 2;
        return 0;
    });
    EXPECT_EQ(altra.Fine(), 0);
}

// A workstation that may not write the holds' file (another user's, mode
// 0644) still registers, holding the period through it for reading, but
// holds nothing alone and runs no operation: it is told which file, and
// nothing is changed.
TEST_F(VmxTenutaFile, AWorkstationThatCannotWriteTheHoldsFilesIsToldWhichFile)
{
    const std::string d = Cartella("r");
    {
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(d, "prova", {1}, "l'operazione di prova"), 0);
        op.Annulla();
    }
    vmx::TenutaGestioni t;
    ASSERT_EQ(t.Prendi({d + "00101mc"}, "il consolidamento di prova", 0), 0);
    t.Rilascia();
    ApriATutti(d, 0644);
    ::chmod((d + vmx::kFileAmbitiOperazioni).c_str(), 0644);
    PostazioneFiglia altra(9);
    altra.Avvia([&d](PostazioneFiglia&) {
        if (!DiventaNessuno()) return 7;
        if (Registra(d, "W") != kScritta) return 1;
        vmx::TenutaGestioni sola;
        if (sola.Prendi({d + "00101mc"}, "il consolidamento di prova", 0) != vmx::kDiskError) return 2;
        vmx::VmxFailure f = vmx::VmxLastFailure();
        if (f.cause != vmx::VmxCause::LockNotWritable || f.file != d + vmx::kFileGestioni) return 3;
        if (Ripristino(d) != 1) return 4;
        f = vmx::VmxLastFailure();
        if (f.cause != vmx::VmxCause::LockNotWritable || f.file != d + vmx::kFileAmbitiOperazioni) return 5;
        return 0;
    });
    EXPECT_EQ(altra.Fine(), 0);
    const Libri l = Leggi(d, "W");
    EXPECT_EQ(l.versione[0], "vecchio");
    EXPECT_TRUE(l.scritta[0] && l.scritta[1]);
}

// A restore halted at each of its syncs while its list names the period,
// the holds' file deleted: a command that would hold the period alone (a
// consolidation) is refused, told which operation runs, and so is another
// operation that would move its archives (begun on other parts, so that
// only the period is shared), before it changed anything. The restore then
// ends, the books whole.
TEST_F(VmxTenutaFile, APeriodNamedByARunningOperationsListIsNeverHeldAlone)
{
    int provati = 0;
    for (int sync = 1;; ++sync) {
        SCOPED_TRACE(sync);
        const std::string d = Cartella("l" + std::to_string(sync));
        PostazioneFiglia ripristino(9);
        ripristino.Avvia([&d](PostazioneFiglia&) { return Ripristino(d); }, sync);
        if (!ripristino.Fermo()) break; // it ended before this sync
        bool elenco = false;
        for (const auto& e : std::filesystem::directory_iterator(d))
            elenco = elenco || fileExists(e.path().string() + "/operazione");
        if (elenco) {
            ++provati;
            ::unlink((d + vmx::kFileGestioni).c_str());
            vmx::TenutaGestioni t;
            EXPECT_EQ(t.Prendi({d + "00101mc"}, "il consolidamento di prova", 0), vmx::kBusy);
            vmx::VmxFailure f = vmx::VmxLastFailure();
            EXPECT_EQ(f.cause, vmx::VmxCause::Held);
            EXPECT_EQ(f.description, "il ripristino di prova");
            vmx::Operazione altra;
            ASSERT_EQ(altra.Inizia(d, "altra", {2}, "la cancellazione di prova"), 0);
            altra.Togli("00101mc");
            EXPECT_EQ(altra.Conferma(), vmx::kBusy);
            EXPECT_EQ(altra.InCorso().descrizione, "il ripristino di prova");
            EXPECT_TRUE(fileExists(d + "00101mc.ISM"));
        }
        ::kill(ripristino.pid, SIGCONT);
        EXPECT_EQ(ripristino.Fine(), 0);
        const Libri l = Leggi(d, "W");
        EXPECT_EQ(l.versione[0], "nuovo");
        EXPECT_EQ(l.versione[1], "nuovo");
    }
    EXPECT_GT(provati, 0);
}

// Two operations on one period whose holds missed each other (the holds'
// file deleted between the two), each on parts of its own: the first
// halted as it writes its list, the second halted once its list is in
// place; the first, let go, finds the second's list and gives up, having
// changed nothing; the second then ends. One of them ran, the books whole.
TEST_F(VmxTenutaFile, OfTwoOperationsWhoseHoldsMissedEachOtherOneGivesUp)
{
    // An operation putting the period's two archives in place, on the
    // part `parte`, holding `versione`.
    auto operazione = [](const std::string& d, int parte, const char* versione) {
        vmx::Operazione op;
        if (op.Inizia(d, "op" + std::to_string(parte), {parte}, "l'operazione " + std::to_string(parte)) != 0)
            return 1;
        for (const char* breve : {"00101mc", "00101cas"}) {
            if (archiveWithRecord(op.Appoggio() + breve, versione) != 0) return 2;
            op.Metti(breve);
        }
        const int16_t st = op.Conferma();
        if (st == vmx::kBusy && op.InCorso().descrizione == "l'operazione 2") return 85;
        return st == 0 ? 0 : 3;
    };
    // Starts in the folder `d` the operation on `parte`, halted at the first
    // of its syncs where its list is in place (`scritto`) or being written,
    // found by a run of it halted at each sync in a folder of its own: that
    // sync.
    auto fermo = [&](const std::string& d, int parte, bool scritto, PostazioneFiglia& p) {
        for (int sync = 1;; ++sync) {
            const std::string prova = Cartella("p" + std::to_string(parte) + "s" + std::to_string(sync));
            PostazioneFiglia q(9);
            q.Avvia([&](PostazioneFiglia&) { return operazione(prova, parte, "x"); }, sync);
            if (!q.Fermo()) return 0;
            const std::string sua = prova + ".zpop-op" + std::to_string(parte) + "/";
            const bool trovato = scritto ? fileExists(sua + "operazione")
                                         : fileExists(sua + "operazione.tmp") && !fileExists(sua + "operazione");
            ::kill(q.pid, SIGKILL);
            q.Fine();
            if (trovato) {
                p.Avvia([&d, parte, &operazione](PostazioneFiglia&) {
                    return operazione(d, parte, parte == 1 ? "primo" : "nuovo");
                }, sync);
                return sync;
            }
        }
    };
    const std::string d = Cartella("m");
    PostazioneFiglia prima(9), seconda(9);
    ASSERT_GT(fermo(d, 1, false, prima), 0);
    ASSERT_TRUE(prima.Fermo());
    ::unlink((d + vmx::kFileGestioni).c_str());
    ::unlink((d + vmx::kFileAmbitiOperazioni).c_str());
    ASSERT_GT(fermo(d, 2, true, seconda), 0);
    ASSERT_TRUE(seconda.Fermo());
    ::kill(prima.pid, SIGCONT);
    EXPECT_EQ(prima.Fine(), 85);
    ::kill(seconda.pid, SIGCONT);
    EXPECT_EQ(seconda.Fine(), 0);
    const Libri l = Leggi(d, "W");
    EXPECT_EQ(l.versione[0], "nuovo");
    EXPECT_EQ(l.versione[1], "nuovo");
}

} // namespace tenuta_file_test
