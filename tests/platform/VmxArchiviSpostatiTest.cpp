// A workstation that keeps a period's counters open while another one
// restores or deletes the period: its numbering (the counter's record lock,
// the read by key, the write) never reaches a file taken away, whatever
// moment of the other's move it comes at: it waits for the operation and
// then numbers in the file now in place, or is told that the period was
// deleted; never a disk error, never a number lost in a replaced file. And
// the numbers a workstation took and the rows it writes with them are
// under one hold of the period: a restore never comes in between, so no
// counter is left behind a key.
#include <gtest/gtest.h>

#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/PostazioneFiglia.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <thread>

using namespace vmxtest;

namespace archivi_spostati_test {

using zp::test::PostazioneFiglia;

constexpr int32_t kPrimaDelRipristino = 5; // the counter in the folder
constexpr int32_t kNelBackup = 3;          // the counter the restore puts back

// What a workstation's numbering answered, as its exit status: the number
// taken (below 100), or what stopped it.
constexpr int kRifiutata = 200; // 85, told which command holds the period
constexpr int kEliminata = 201; // 13, told that the period was deleted

std::string Chiave(int32_t n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%08d", n);
    return b;
}

int EsitoDi(int16_t st)
{
    const vmx::VmxCause causa = vmx::VmxLastFailure().cause;
    if (st == vmx::kBusy && causa == vmx::VmxCause::Held) return kRifiutata;
    if (st == vmx::kMissing && causa == vmx::VmxCause::Deleted) return kEliminata;
    return 100 + st;
}

// The period 001/01 of `d`: its counter "mc" at `valore`, its rows "mc"
// numbered 1 to `valore`.
void Periodo(const std::string& d, int32_t valore)
{
    int32_t pr = 0, mc = 0;
    ASSERT_EQ(vmx::VmxCreate(d + "00101pr", kKeyLength, 0, 0, 0, kLayout), 0);
    ASSERT_EQ(vmx::VmxCreate(d + "00101mc", kKeyLength, 0, 0, 0, kLayout), 0);
    ASSERT_EQ(vmx::VmxOpen(d + "00101pr", 0, 0, pr), 0);
    ASSERT_EQ(vmx::VmxOpen(d + "00101mc", 0, 0, mc), 0);
    ASSERT_EQ(vmx::VmxPut(pr, "mc", row("C", "20250101", "", 0, valore), 0), 0);
    for (int32_t n = 1; n <= valore; ++n) ASSERT_EQ(vmx::VmxPut(mc, Chiave(n), row("C", "20250101"), 0), 0);
    vmx::VmxClose(pr);
    vmx::VmxClose(mc);
}

// The next number of the counter, as the program takes it: the counter's
// lock (asked again while another workstation holds it), read, raised,
// written, unlocked. The number, or the exit status of what stopped it.
int Numero(int32_t pr)
{
    int16_t st;
    while ((st = vmx::VmxLock(pr, "mc")) == vmx::kLocked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (st != 0) return EsitoDi(st);
    std::string ik, pk;
    vmx::Record r;
    st = vmx::VmxGet(pr, 0, 0, "mc", ik, pk, r);
    const int32_t n = st == 0 ? std::get<int32_t>(r[4]) + 1 : 0;
    if (st == 0) st = vmx::VmxPut(pr, "mc", row("C", "20250101", "", 0, n), 0);
    const int esito = st == 0 ? n : EsitoDi(st);
    vmx::VmxUnlock(pr, "mc");
    return esito;
}

// The row of a number written in a group of its own: 0 or the exit status
// of what stopped it.
int Riga(int32_t mc, int32_t n)
{
    vmx::VmxGroupBegin();
    int16_t st = vmx::VmxPut(mc, Chiave(n), row("C", "20250101", "registrata"), 1);
    if (st != 0) {
        const int esito = EsitoDi(st);
        vmx::VmxGroupRollback();
        return esito;
    }
    st = vmx::VmxGroupCommit();
    return st == 0 ? 0 : EsitoDi(st);
}

// A workstation's registration: the counters and the rows opened (and
// read) before anything else, told through `dopo_apertura`; then the
// number and, told through `dopo_numero`, its row.
int Registrazione(PostazioneFiglia& io, const std::string& d, bool dopo_numero)
{
    int32_t pr = 0, mc = 0;
    if (vmx::VmxOpen(d + "00101pr", 0, 0, pr) != 0 || vmx::VmxOpen(d + "00101mc", 0, 0, mc) != 0) return 150;
    vmx::VmxOutsideGroups(pr);
    std::string ik, pk;
    vmx::Record r;
    if (vmx::VmxGet(pr, 0, 0, "mc", ik, pk, r) != 0) return 151;
    io.Dice();
    io.Aspetta();
    const int n = Numero(pr);
    if (n >= 100) return n;
    if (dopo_numero) {
        io.Dice();
        io.Aspetta();
    }
    const int riga = Riga(mc, n);
    return riga != 0 ? riga : n;
}

// Another workstation's restore of the period (the backup's counter at
// kNelBackup, its rows up to it), or its deletion.
int Operazione(const std::string& d, bool ripristino)
{
    vmx::Operazione op;
    if (op.Inizia(d, "prova", {1}, ripristino ? "il ripristino di un backup" : "l'eliminazione della gestione") != 0)
        return 1;
    if (ripristino) {
        for (const char* breve : {"00101pr", "00101mc"})
            if (vmx::VmxCreate(op.Appoggio() + breve, kKeyLength, 0, 0, 0, kLayout) != 0) return 2;
        int32_t pr = 0, mc = 0;
        if (vmx::VmxOpen(op.Appoggio() + "00101pr", 0, 0, pr) != 0 ||
            vmx::VmxOpen(op.Appoggio() + "00101mc", 0, 0, mc) != 0 ||
            vmx::VmxPut(pr, "mc", row("C", "20250101", "", 0, kNelBackup), 0) != 0)
            return 3;
        for (int32_t n = 1; n <= kNelBackup; ++n)
            if (vmx::VmxPut(mc, Chiave(n), row("C", "20250101"), 0) != 0) return 4;
        vmx::VmxClose(pr);
        vmx::VmxClose(mc);
        op.Metti("00101pr");
        op.Metti("00101mc");
    } else {
        op.Togli("00101pr");
        op.Togli("00101mc");
    }
    return op.Conferma() == 0 ? 0 : 5;
}

// The period's books: "counter C, rows up to M" or "deleted".
std::string LibriSpostati(const std::string& d)
{
    struct stat sb;
    if (::stat((d + "00101pr.ISM").c_str(), &sb) != 0 && ::stat((d + "00101mc.ISM").c_str(), &sb) != 0)
        return "deleted";
    int32_t pr = 0, mc = 0;
    if (vmx::VmxOpen(d + "00101pr", 0, 0, pr) != 0 || vmx::VmxOpen(d + "00101mc", 0, 0, mc) != 0) return "half";
    std::string ik, pk;
    vmx::Record r;
    const int32_t contatore = vmx::VmxGet(pr, 0, 0, "mc", ik, pk, r) == 0 ? std::get<int32_t>(r[4]) : -1;
    int32_t massimo = 0;
    while (vmx::VmxGet(mc, 0, 2, "", ik, pk, r) == 0) massimo = std::max(massimo, std::stoi(pk));
    vmx::VmxClose(pr);
    vmx::VmxClose(mc);
    return "counter " + std::to_string(contatore) + ", rows up to " + std::to_string(massimo);
}

class VmxArchiviSpostati : public ::testing::Test {
protected:
    zp::test::TempDir dir;
    std::string cartella = dir.path();
};

// The other workstation's restore or deletion halted at each of its syncs;
// the workstation that opened the counters before it then numbers and
// writes its row. Once it is seen waiting (or has ended) the operation
// goes on. The numbering waits and numbers in the restored counter (or is
// told that the period is gone): no disk error, no number taken from a
// file replaced, no counter behind a key.
TEST_F(VmxArchiviSpostati, CountersOpenBeforeAnOperationHaltedMidwayNeverAnswerADiskError)
{
    for (bool ripristino : {true, false}) {
        SCOPED_TRACE(ripristino ? "restore" : "deletion of the period");
        int attese = 0;
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            const std::string d = cartella + (ripristino ? "r" : "e") + std::to_string(sync) + "/";
            ASSERT_EQ(::mkdir(d.c_str(), 0777), 0);
            Periodo(d, kPrimaDelRipristino);
            PostazioneFiglia scrive(199);
            scrive.Avvia([&](PostazioneFiglia& io) { return Registrazione(io, d, false); });
            ASSERT_TRUE(scrive.Ascolta());
            PostazioneFiglia opera(6);
            opera.Avvia([&](PostazioneFiglia&) { return Operazione(d, ripristino); }, sync);
            const bool fermata = opera.Fermo();
            scrive.Via();
            if (fermata) {
                attese += scrive.AttendeOFinisce();
                ::kill(opera.pid, SIGCONT);
                EXPECT_EQ(opera.Fine(), 0);
            }
            const int numero = scrive.Fine();
            const std::string libri = LibriSpostati(d);
            if (ripristino) {
                // Numbered before the restore held the period (then replaced
                // by the backup), or after it, in the restored counter.
                if (numero == kPrimaDelRipristino + 1)
                    EXPECT_EQ(libri, "counter 3, rows up to 3");
                else
                    EXPECT_EQ(numero, kNelBackup + 1) << libri;
                if (numero == kNelBackup + 1) EXPECT_EQ(libri, "counter 4, rows up to 4");
            } else {
                EXPECT_TRUE(numero == kPrimaDelRipristino + 1 || numero == kEliminata) << numero;
                EXPECT_EQ(libri, "deleted");
            }
            if (!fermata) break;
        }
        EXPECT_GT(attese, 0); // some stops fall while the period is held
    }
}

// A registration that took its number and has not yet begun its group
// when a restore begins: the restore waits until the registration's row is
// written (then replaces the books whole), so the restored counter is
// never behind a row, and the next registration numbers a free key.
TEST_F(VmxArchiviSpostati, ARestoreNeverComesBetweenANumberAndItsRow)
{
    Periodo(cartella, kPrimaDelRipristino);
    PostazioneFiglia scrive(199);
    scrive.Avvia([&](PostazioneFiglia& io) { return Registrazione(io, cartella, true); });
    ASSERT_TRUE(scrive.Ascolta());
    scrive.Via();
    ASSERT_TRUE(scrive.Ascolta()); // it has its number
    PostazioneFiglia opera(6);
    opera.Avvia([&](PostazioneFiglia&) { return Operazione(cartella, true); });
    EXPECT_TRUE(opera.AttendeOFinisce()) << "the restore did not wait for the registration";
    scrive.Via();
    EXPECT_EQ(scrive.Fine(), kPrimaDelRipristino + 1);
    EXPECT_EQ(opera.Fine(), 0);
    EXPECT_EQ(LibriSpostati(cartella), "counter 3, rows up to 3");
    // The next registration's number is free.
    int32_t pr = 0, mc = 0;
    ASSERT_EQ(vmx::VmxOpen(cartella + "00101pr", 0, 0, pr), 0);
    ASSERT_EQ(vmx::VmxOpen(cartella + "00101mc", 0, 0, mc), 0);
    vmx::VmxOutsideGroups(pr);
    for (int volta = 0; volta < 3; ++volta) {
        const int n = Numero(pr);
        ASSERT_LT(n, 100);
        EXPECT_EQ(Riga(mc, n), 0) << "key " << n;
    }
    vmx::VmxClose(pr);
    vmx::VmxClose(mc);
}

// A group of another workstation writing two archives of two periods, one
// of which is replaced (a copy of it put in its place, as a program that
// knows nothing of the holds would) or deleted before the group commits:
// the group commits neither archive and says which one and why; the books
// are as before it.
TEST_F(VmxArchiviSpostati, AGroupWhoseArchiveWasReplacedUnderItCommitsNone)
{
    struct Caso {
        const char* nome;
        bool elimina;
        int16_t stato;
        vmx::VmxCause causa;
    };
    const Caso casi[] = {
        {"replaced", false, vmx::kDiskError, vmx::VmxCause::Replaced},
        {"deleted", true, vmx::kMissing, vmx::VmxCause::Deleted},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string d = cartella + c.nome + "/";
        ASSERT_EQ(::mkdir(d.c_str(), 0777), 0);
        ASSERT_EQ(vmx::VmxCreate(d + "00101mc", kKeyLength, 0, 0, 0, kLayout), 0);
        ASSERT_EQ(vmx::VmxCreate(d + "00102mc", kKeyLength, 0, 0, 0, kLayout), 0);
        PostazioneFiglia w(99);
        w.Avvia([&](PostazioneFiglia& f) -> int {
            int32_t a = 0, b = 0;
            if (vmx::VmxOpen(d + "00101mc", 0, 0, a) != 0 || vmx::VmxOpen(d + "00102mc", 0, 0, b) != 0) return 98;
            vmx::VmxGroupBegin();
            if (vmx::VmxPut(a, Chiave(1), row("C", "20250101"), 0) != 0 ||
                vmx::VmxPut(b, Chiave(1), row("C", "20250101"), 0) != 0)
                return 97;
            f.Dice();
            f.Aspetta();
            const int16_t st = vmx::VmxGroupCommit();
            const vmx::VmxFailure perche = vmx::VmxLastFailure();
            const std::string nome = "/00102mc.ISM";
            const bool nominato = perche.file.size() > nome.size() &&
                                  perche.file.compare(perche.file.size() - nome.size(), nome.size(), nome) == 0;
            return st == c.stato && perche.cause == c.causa && nominato ? 0 : 100 + st;
        });
        ASSERT_TRUE(w.Ascolta());
        const std::string ism = d + "00102mc.ISM";
        if (c.elimina) {
            ASSERT_EQ(::unlink(ism.c_str()), 0);
        } else {
            const std::string copia = d + "copia.tmp";
            ASSERT_TRUE(std::filesystem::copy_file(ism, copia));
            ASSERT_EQ(::rename(copia.c_str(), ism.c_str()), 0);
        }
        w.Via();
        EXPECT_EQ(w.Fine(), 0);
        for (const char* nome : {"00101mc", "00102mc"}) {
            SCOPED_TRACE(nome);
            int32_t h = 0;
            if (c.elimina && std::string(nome) == "00102mc") continue;
            ASSERT_EQ(vmx::VmxOpen(d + nome, 0, 0, h), 0);
            std::string ik, pk;
            vmx::Record r;
            EXPECT_EQ(vmx::VmxGet(h, 0, 0, Chiave(1), ik, pk, r), vmx::kNotFound);
            vmx::VmxClose(h);
        }
    }
}

} // namespace archivi_spostati_test
