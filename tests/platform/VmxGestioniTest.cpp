// The holds of the periods: workstations writing one period side by side,
// a command holding it alone waited for and keeping the writers out (told
// who holds it), a holder killed blocking nobody, and an archive whose
// file another workstation replaced written in the new file, not refused.
#include <gtest/gtest.h>

#include "platform/UccisioneOperazione.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vmxtest;

namespace gestioni_test {

// A workstation in a forked process, told and telling through pipes.
struct Postazione {
    pid_t pid = -1;
    int verso[2] = {-1, -1}; // parent to child
    int da[2] = {-1, -1};    // child to parent

    void Avvia(const std::function<int(Postazione&)>& corpo)
    {
        ASSERT_EQ(::pipe(verso), 0);
        ASSERT_EQ(::pipe(da), 0);
        std::fflush(nullptr);
        pid = ::fork();
        if (pid == 0) ::_exit(corpo(*this));
        ASSERT_GT(pid, 0);
    }
    // In the child.
    void Dice() { (void)!::write(da[1], "x", 1); }
    void Aspetta()
    {
        char c = 0;
        if (::read(verso[0], &c, 1) != 1) ::_exit(99);
    }
    // In the parent.
    bool Ascolta()
    {
        char c = 0;
        return ::read(da[0], &c, 1) == 1;
    }
    void Via() { (void)!::write(verso[1], "x", 1); }
    int Fine()
    {
        int stato = 0;
        if (::waitpid(pid, &stato, 0) != pid) return -1;
        for (int f : {verso[0], verso[1], da[0], da[1]}) ::close(f);
        return WIFEXITED(stato) ? WEXITSTATUS(stato) : WIFSIGNALED(stato) ? 200 + WTERMSIG(stato) : -1;
    }
};

class VmxGestioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* n : {"00101mc", "00101cas", "00102mc"})
            ASSERT_EQ(vmx::VmxCreate(Nome(n), kKeyLength, 0, 0, 0, kLayout), 0);
    }
    std::string Nome(const char* breve) const { return cartella + breve; }

    // A record written alone (outside a group): its status.
    int16_t Scrivi(const char* breve, const std::string& chiave) const
    {
        int32_t h = 0;
        int16_t st = vmx::VmxOpen(Nome(breve), 0, 0, h);
        if (st == 0) st = vmx::VmxPut(h, chiave, row("C", "20250101", chiave), 0);
        vmx::VmxClose(h);
        return st;
    }
    bool Letto(const char* breve, const std::string& chiave) const
    {
        int32_t h = 0;
        if (vmx::VmxOpen(Nome(breve), 0, 0, h) != 0) return false;
        std::string ik, pk;
        vmx::Record r;
        const bool trovato = vmx::VmxGet(h, 0, 0, chiave, ik, pk, r) == 0 && pk == chiave;
        vmx::VmxClose(h);
        return trovato;
    }

    // A workstation's group writing `breve`, held open until told.
    void GruppoAperto(Postazione& p, const char* breve, const std::string& chiave)
    {
        p.Avvia([this, breve, chiave](Postazione& io) {
            int32_t h = 0;
            if (vmx::VmxOpen(Nome(breve), 0, 0, h) != 0) return 2;
            vmx::VmxGroupBegin();
            if (vmx::VmxPut(h, chiave, row("C", "20250101", chiave), 0) != 0) return 3;
            io.Dice();
            io.Aspetta();
            return vmx::VmxGroupCommit() == 0 ? 0 : 4;
        });
    }

    // A workstation holding alone the period of `breve` until told.
    void TenutaAperta(Postazione& p, const char* breve)
    {
        p.Avvia([this, breve](Postazione& io) {
            vmx::TenutaGestioni t;
            if (t.Prendi({Nome(breve)}, "il consolidamento di prova") != 0) return 2;
            io.Dice();
            io.Aspetta();
            return 0;
        });
    }

    zp::test::TempDir dir;
    std::string cartella = dir.path();
};

TEST_F(VmxGestioni, WorkstationsWritingOnePeriodGoSideBySide)
{
    Postazione a;
    GruppoAperto(a, "00101mc", "A");
    ASSERT_TRUE(a.Ascolta());
    // While A's group is open, another workstation writes the same period,
    // alone and in a group of its own.
    Postazione b;
    b.Avvia([this](Postazione&) {
        if (Scrivi("00101cas", "B") != 0) return 1;
        int32_t h = 0;
        if (vmx::VmxOpen(Nome("00101cas"), 0, 0, h) != 0) return 2;
        vmx::VmxGroupBegin();
        vmx::VmxPut(h, "B2", row("C", "20250101"), 0);
        return vmx::VmxGroupCommit() == 0 ? 0 : 3;
    });
    EXPECT_EQ(b.Fine(), 0);
    a.Via();
    EXPECT_EQ(a.Fine(), 0);
    EXPECT_TRUE(Letto("00101mc", "A"));
    EXPECT_TRUE(Letto("00101cas", "B"));
    EXPECT_TRUE(Letto("00101cas", "B2"));
}

TEST_F(VmxGestioni, AHoldAloneWaitsForTheGroupsUnderWay)
{
    Postazione a;
    GruppoAperto(a, "00101mc", "A");
    ASSERT_TRUE(a.Ascolta());
    {
        // Not given while A's group is open.
        vmx::TenutaGestioni t;
        EXPECT_EQ(t.Prendi({Nome("00101cas")}, "il consolidamento di prova", 0), vmx::kBusy);
        // Another period is free.
        EXPECT_EQ(t.Prendi({Nome("00102mc")}, "il consolidamento di prova", 0), 0);
    }
    // Asked with a wait while A ends: given once A has committed, which it
    // then reads whole.
    Postazione b;
    b.Avvia([this](Postazione& io) {
        vmx::TenutaGestioni t;
        io.Dice();
        if (t.Prendi({Nome("00101mc")}, "il consolidamento di prova") != 0) return 1;
        return Letto("00101mc", "A") ? 0 : 2;
    });
    ASSERT_TRUE(b.Ascolta());
    a.Via();
    EXPECT_EQ(a.Fine(), 0);
    EXPECT_EQ(b.Fine(), 0);
}

TEST_F(VmxGestioni, AWriterOfAPeriodHeldAloneIsRefusedToldWhoHoldsIt)
{
    Postazione a;
    TenutaAperta(a, "00101mc");
    ASSERT_TRUE(a.Ascolta());
    // The writer waits (bounded), then is refused: a write alone, and a
    // group at its first write, in any archive of the period.
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    const int16_t sola = Scrivi("00101cas", "B");
    EXPECT_EQ(sola, vmx::kBusy);
    vmx::VmxFailure f = vmx::VmxLastFailure();
    EXPECT_EQ(f.cause, vmx::VmxCause::Held);
    EXPECT_EQ(f.description, "il consolidamento di prova");
    EXPECT_EQ(f.workstation, macchina);
    {
        int32_t h = 0;
        ASSERT_EQ(vmx::VmxOpen(Nome("00101mc"), 0, 0, h), 0);
        vmx::VmxGroupBegin();
        EXPECT_EQ(vmx::VmxGroupTake({h}), vmx::kBusy);
        EXPECT_EQ(vmx::VmxLastFailure().cause, vmx::VmxCause::Held);
        EXPECT_EQ(vmx::VmxGroupCommit(), vmx::kBusy);
        vmx::VmxClose(h);
    }
    // Another period is written meanwhile.
    EXPECT_EQ(Scrivi("00102mc", "B"), 0);
    a.Via();
    EXPECT_EQ(a.Fine(), 0);
    // Once let go, the period is written again.
    EXPECT_EQ(Scrivi("00101cas", "B"), 0);
    EXPECT_FALSE(Letto("00101mc", "B"));
}

TEST_F(VmxGestioni, AHolderKilledBlocksNobody)
{
    for (bool sola : {true, false}) {
        SCOPED_TRACE(sola ? "held alone" : "held by a group");
        Postazione a;
        if (sola)
            TenutaAperta(a, "00101mc");
        else
            GruppoAperto(a, "00101mc", "A");
        ASSERT_TRUE(a.Ascolta());
        ::kill(a.pid, SIGKILL);
        EXPECT_EQ(a.Fine(), 200 + SIGKILL);
        EXPECT_EQ(Scrivi("00101cas", sola ? "dopo1" : "dopo2"), 0);
        vmx::TenutaGestioni t;
        EXPECT_EQ(t.Prendi({Nome("00101mc")}, "il consolidamento di prova", 0), 0);
        EXPECT_FALSE(Letto("00101mc", "A"));
    }
}

// The process holding a period alone writes it itself, alone and in groups.
TEST_F(VmxGestioni, TheHolderWritesThePeriodItHolds)
{
    vmx::TenutaGestioni t;
    ASSERT_EQ(t.Prendi({Nome("00101mc")}, "il consolidamento di prova", 0), 0);
    EXPECT_EQ(Scrivi("00101cas", "X"), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(Nome("00101mc"), 0, 0, h), 0);
    vmx::VmxGroupBegin();
    EXPECT_EQ(vmx::VmxPut(h, "Y", row("C", "20250101"), 0), 0);
    EXPECT_EQ(vmx::VmxGroupCommit(), 0);
    vmx::VmxClose(h);
    // Still held alone after its own group: another workstation is kept out.
    Postazione b;
    b.Avvia([this](Postazione&) {
        vmx::TenutaGestioni altra;
        return altra.Prendi({Nome("00101mc")}, "altro", 0) == vmx::kBusy ? 0 : 1;
    });
    EXPECT_EQ(b.Fine(), 0);
}

// An archive kept open (the counters) whose file another workstation's
// operation replaced: its next write goes into the file now in its place.
TEST_F(VmxGestioni, AnArchiveReplacedUnderAnOpenHandleIsWrittenInTheNewFile)
{
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(Nome("00101mc"), 0, 0, h), 0);
    ASSERT_EQ(vmx::VmxPut(h, "prima", row("C", "20250101"), 0), 0);
    Postazione b;
    b.Avvia([this](Postazione&) {
        vmx::Operazione op;
        if (op.Inizia(cartella, "ripristino", {vmx::kTuttaLaCartella}, "il ripristino di un backup") != 0) return 1;
        if (vmx::VmxCreate(op.Appoggio() + "00101mc", kKeyLength, 0, 0, 0, kLayout) != 0) return 2;
        op.Metti("00101mc");
        return op.Conferma() == 0 ? 0 : 3;
    });
    ASSERT_EQ(b.Fine(), 0);
    std::string ik, pk;
    vmx::Record r;
    EXPECT_EQ(vmx::VmxLock(h, "dopo"), 0);
    EXPECT_EQ(vmx::VmxGet(h, 0, 0, "prima", ik, pk, r), vmx::kNotFound);
    EXPECT_EQ(vmx::VmxPut(h, "dopo", row("C", "20250101"), 0), 0);
    EXPECT_EQ(vmx::VmxUnlock(h, "dopo"), 0);
    vmx::VmxGroupBegin();
    EXPECT_EQ(vmx::VmxPut(h, "gruppo", row("C", "20250101"), 0), 0);
    EXPECT_EQ(vmx::VmxGroupCommit(), 0);
    vmx::VmxClose(h);
    EXPECT_TRUE(Letto("00101mc", "dopo"));
    EXPECT_TRUE(Letto("00101mc", "gruppo"));
    EXPECT_FALSE(Letto("00101mc", "prima"));
}

// What one workstation's write into a period answered: 0, 85 told that an
// interrupted operation must be completed first, 13 told that the archive
// was deleted elsewhere, or anything else (a failure of the test).
std::string Esito(int16_t st)
{
    const vmx::VmxCause causa = vmx::VmxLastFailure().cause;
    if (st == 0) return "scritto";
    if (st == vmx::kBusy && causa == vmx::VmxCause::Interrupted) return "operazione interrotta";
    if (st == vmx::kMissing && causa == vmx::VmxCause::Deleted) return "eliminato";
    return "stato " + std::to_string(st) + " causa " + std::to_string(static_cast<int>(causa));
}

// A restore (the period's two archives replaced) or a deletion of the
// period killed at each of its syncs; then another workstation writes into
// the period: the write is refused (told why) while the operation's list
// is there, or goes where the start-up's recovery keeps it. The two
// archives are never of two versions, a write answered 0 is never lost;
// so too when the folder of the operations' marks was deleted by hand
// after the kill.
TEST_F(VmxGestioni, AWriteAfterAnOperationKilledMidwayNeverGoesIntoHalfMovedArchives)
{
    struct Caso {
        bool ripristino;
        bool senza_segni;
    };
    for (const auto [ripristino, senza_segni] : {Caso{true, false}, Caso{false, false}, Caso{true, true}, Caso{false, true}}) {
        SCOPED_TRACE(ripristino ? "restore" : "deletion of the period");
        SCOPED_TRACE(senza_segni ? "the marks deleted" : "the marks kept");
        int rifiutate = 0, uccisioni = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            const std::string d =
                cartella + (ripristino ? "r" : "e") + (senza_segni ? "s" : "") + std::to_string(n) + "/";
            ASSERT_EQ(::mkdir(d.c_str(), 0777), 0);
            for (const char* breve : {"00101mc", "00101cas"}) ASSERT_EQ(archiveWithRecord(d + breve, "vecchio"), 0);
            const bool uccisa = uccisione::UccisaAlSync(n, [&] {
                vmx::Operazione op;
                if (op.Inizia(d, "prova", {1}, "l'operazione di prova") != 0) ::_exit(1);
                for (const char* breve : {"00101mc", "00101cas"}) {
                    if (ripristino) {
                        if (archiveWithRecord(op.Appoggio() + breve, "nuovo") != 0) ::_exit(2);
                        op.Metti(breve);
                    } else {
                        op.Togli(breve);
                    }
                }
                if (op.Conferma() != 0) ::_exit(3);
            });
            if (senza_segni) std::filesystem::remove_all(d + vmx::kCartellaInCorso);
            // Another workstation registers in the period.
            Postazione altra;
            altra.Avvia([&](Postazione&) {
                int32_t h = 0;
                // An archive already taken away is not opened (while the
                // operation's list is there: told so).
                const int16_t aperto = vmx::VmxOpen(d + "00101cas", 0, 0, h);
                if (aperto == vmx::kMissing) return 3;
                if (aperto != 0) return Esito(aperto) == "operazione interrotta" ? 1 : 2;
                const std::string e = Esito(vmx::VmxPut(h, "W", row("C", "20250101"), 0));
                vmx::VmxClose(h);
                return e == "scritto" ? 0 : e == "operazione interrotta" ? 1 : 2;
            });
            const int scrittura = altra.Fine();
            ASSERT_NE(scrittura, 2);
            vmx::VmxRecuperaOperazioni(d);
            // The archives as a whole: both old, both new, or both gone.
            std::string versioni[2];
            bool w = false;
            for (int i = 0; i < 2; ++i) {
                const std::string breve = i == 0 ? "00101mc" : "00101cas";
                struct stat sb;
                if (::stat((d + breve + ".ISM").c_str(), &sb) != 0) {
                    versioni[i] = "eliminato";
                    continue;
                }
                int32_t h = 0;
                ASSERT_EQ(vmx::VmxOpen(d + breve, 0, 0, h), 0);
                std::string ik, pk;
                vmx::Record r;
                versioni[i] = vmx::VmxGet(h, 0, 0, "nuovo", ik, pk, r) == 0 && pk == "nuovo" ? "nuovo" : "vecchio";
                if (i == 1) w = vmx::VmxGet(h, 0, 0, "W", ik, pk, r) == 0 && pk == "W";
                vmx::VmxClose(h);
            }
            EXPECT_EQ(versioni[0], versioni[1]);
            if (scrittura == 3) EXPECT_EQ(versioni[1], "eliminato");
            if (scrittura == 0 && uccisa) EXPECT_TRUE(w) << "a write acknowledged is lost";
            if (scrittura == 1) {
                ++rifiutate;
                EXPECT_FALSE(w);
                // Completed, the period is written again.
                int32_t h = 0;
                if (versioni[1] != "eliminato") {
                    ASSERT_EQ(vmx::VmxOpen(d + "00101cas", 0, 0, h), 0);
                    EXPECT_EQ(vmx::VmxPut(h, "W", row("C", "20250101"), 0), 0);
                    vmx::VmxClose(h);
                }
            }
            if (!uccisa) break;
            ++uccisioni;
        }
        EXPECT_GT(uccisioni, 3);
        EXPECT_GT(rifiutate, 0); // some kills fall while the archives are moved
    }
}

// A period deleted on another workstation while this one keeps its
// archive open: the next write, alone or in a group, says that the archive
// was deleted, and makes no file in its place.
TEST_F(VmxGestioni, AWriteIntoAPeriodDeletedElsewhereSaysSoAndMakesNothing)
{
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(Nome("00101mc"), 0, 0, h), 0);
    ASSERT_EQ(vmx::VmxPut(h, "prima", row("C", "20250101"), 0), 0);
    Postazione b;
    b.Avvia([this](Postazione&) {
        vmx::Operazione op;
        if (op.Inizia(cartella, "elimina", {1}, "l'eliminazione della gestione") != 0) return 1;
        op.Togli("00101mc");
        op.Togli("00101cas");
        return op.Conferma() == 0 ? 0 : 2;
    });
    ASSERT_EQ(b.Fine(), 0);
    EXPECT_EQ(Esito(vmx::VmxPut(h, "dopo", row("C", "20250101"), 0)), "eliminato");
    EXPECT_NE(vmx::VmxLastFailure().file.find("00101mc"), std::string::npos);
    vmx::VmxGroupBegin();
    EXPECT_EQ(Esito(vmx::VmxPut(h, "gruppo", row("C", "20250101"), 0)), "eliminato");
    vmx::VmxGroupRollback();
    vmx::VmxClose(h);
    struct stat sb;
    for (const char* f : {"00101mc.ISM", "00101mc.ISD", "00101mc.ISF", "00101mc.ISM-journal"})
        EXPECT_NE(::stat((cartella + f).c_str(), &sb), 0) << f;
}

} // namespace gestioni_test
