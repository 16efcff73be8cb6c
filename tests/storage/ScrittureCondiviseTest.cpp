// Registrations and receipts written by workstations that crash or run at
// the same time on one data folder (the helper program scritture_helper):
// after a crash at any moment, and at every sync of a commit, each
// registration is there whole or not at all, no row is left that no
// registration names, the cash total and the account's balance equal the sum
// of their movements, no counter is behind its highest key and every
// registration acknowledged is there; two workstations at once never fail
// and never lose an update, also when one of them stops before its commit;
// a counter held by another workstation ends a receipt within the bound,
// with nothing written.
#include "dues/Incassi.h"
#include "expenses/FixtureSpese.h"
#include "maintenance/Manutenzione.h"
#include "platform/Currency.h"
#include "platform/VmxTestUtil.h"

#include <QProcess>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zp::test {
namespace {

// The opening balances of the cash total and of the account "00001" in
// FixtureSpese.
constexpr double kCassaIniziale = 500;
constexpr double kContoIniziale = 1000;

class ScrittureCondivise : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        ASSERT_FALSE(memoria.path().empty());
        ChiudiArchivio(arch_pr);
        cartella_dati = QString::fromStdString(memoria.path());
        // As the program (and the helpers) name the data folder to the store.
        vmx::VmxSharedFolder(memoria.path());
        Prepara();
        // The helpers alone work on the archives while they run.
        ChiudiArchivio(arch_pr);
    }
    void TearDown() override { vmx::VmxSharedFolder({}); }

    std::string Cartella() const { return memoria.path(); }

    static std::vector<std::string> Argomenti(std::initializer_list<std::string> resto)
    {
        std::vector<std::string> a{vmxtest::helper("scritture_helper")};
        a.insert(a.end(), resto);
        return a;
    }

    // The keys of the registrations that the helper said were written.
    static void Confermate(const std::vector<std::string>& righe, std::set<std::string>& chiavi,
                           std::vector<std::string>* errori = nullptr)
    {
        for (const std::string& r : righe) {
            if (r.rfind("S ", 0) == 0 || r.rfind("I ", 0) == 0) chiavi.insert(r.substr(2));
            else if (errori && r.rfind("errore", 0) == 0) errori->push_back(r);
        }
    }

    // What is wrong with the books: empty when every registration has the
    // rows its keys name, every row is named by one registration, the cash
    // total and the account's balance equal the sum of their movements, no
    // counter is behind its highest key and every registration in
    // `confermate` is there.
    std::vector<std::string> Difetti(const std::set<std::string>& confermate)
    {
        std::vector<std::string> d;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return {"counters not readable"};
        const auto mc = Tutti<DatiMovimento>("mc");
        const auto sf = Tutti<DatiScadenzaFornitore>("sf");
        const auto mca = Tutti<DatiMovimentoCassa>("mca");
        const auto mcc = Tutti<DatiMovimentoConto>("mcc");
        const auto sd = Tutti<DatiScadenza>("sd");
        std::map<std::string, int> nomi_sf, nomi_mca, nomi_mcc, nomi_sd, pagamenti_della_scadenza;
        std::map<std::string, DatiScadenza> scadenze;
        for (const auto& [k, s] : sd) scadenze[k.toStdString()] = s;
        auto chiavi = [](const auto& righe) {
            std::set<std::string> c;
            for (const auto& r : righe) c.insert(r.first.toStdString());
            return c;
        };
        const std::set<std::string> k_sf = chiavi(sf), k_mca = chiavi(mca), k_mcc = chiavi(mcc), k_mc = chiavi(mc);
        for (const auto& [k, m] : mc) {
            const std::string chiave = k.toStdString();
            auto nomina = [&](const std::string& riga, const std::set<std::string>& esistenti,
                              std::map<std::string, int>& nomi, const char* archivio) {
                ++nomi[riga];
                if (!esistenti.count(riga))
                    d.push_back("registration " + chiave + " names " + archivio + " " + riga + ", which is missing");
            };
            nomina(m.numero_movimento_cassa, k_mca, nomi_mca, "mca");
            nomina(m.numero_movimento_conto, k_mcc, nomi_mcc, "mcc");
            if (m.tipo == TipoMovimento_SpesaDaRipartire) {
                nomina(m.numero_fattura, k_sf, nomi_sf, "sf");
                nomina(m.numero_pagamento, k_sf, nomi_sf, "sf");
            } else if (m.tipo == TipoMovimento_Incasso) {
                ++nomi_sd[m.numero_scadenza];
                const auto p = scadenze.find(m.numero_scadenza);
                if (p == scadenze.end() || p->second.tipo != TipoScadenza_Pagamento)
                    d.push_back("receipt " + chiave + " names the payment " + m.numero_scadenza + ", which is missing");
            } else {
                d.push_back("registration " + chiave + " of an unknown kind");
            }
        }
        auto orfane = [&](const std::set<std::string>& righe, std::map<std::string, int>& nomi, const char* archivio) {
            for (const std::string& r : righe)
                if (nomi[r] != 1)
                    d.push_back(std::string(archivio) + " " + r + " is named by " + std::to_string(nomi[r]) +
                                " registrations");
        };
        orfane(k_sf, nomi_sf, "sf");
        orfane(k_mca, nomi_mca, "mca");
        orfane(k_mcc, nomi_mcc, "mcc");
        for (const auto& [k, s] : scadenze) {
            if (s.tipo != TipoScadenza_Pagamento) continue;
            if (nomi_sd[k] != 1) d.push_back("payment " + k + " is named by " + std::to_string(nomi_sd[k]) + " receipts");
            ++pagamenti_della_scadenza[s.numero_rata_pagata];
        }
        for (const auto& [k, s] : scadenze) {
            if (s.tipo == TipoScadenza_Pagamento) continue;
            const int pagamenti = pagamenti_della_scadenza[k];
            if (pagamenti != (s.saldata != 0 ? 1 : 0))
                d.push_back("due " + k + (s.saldata ? " settled" : " open") + " with " + std::to_string(pagamenti) +
                            " payments");
        }

        Currency cassa(kCassaIniziale), conto(kContoIniziale);
        for (const auto& [k, r] : mca) cassa += Currency(r.dare) - Currency(r.avere);
        for (const auto& [k, r] : mcc)
            if (r.codice_conto == "00001") conto += Currency(r.dare) - Currency(r.avere);
        if (Currency(SaldoCassa()) != cassa)
            d.push_back("cash total " + Currency(SaldoCassa()).toString().toStdString() + ", its rows sum to " +
                        cassa.toString().toStdString());
        if (Currency(SaldoConto("00001")) != conto)
            d.push_back("account balance " + Currency(SaldoConto("00001")).toString().toStdString() +
                        ", its rows sum to " + conto.toString().toStdString());

        auto contatore = [&](const char* nome, const std::set<std::string>& righe) {
            int massimo = 0;
            for (const std::string& r : righe) massimo = std::max(massimo, std::stoi(r));
            if (Contatore(nome) < massimo)
                d.push_back(std::string("counter ") + nome + " at " + std::to_string(Contatore(nome)) +
                            " behind its key " + std::to_string(massimo));
        };
        contatore("mc", k_mc);
        contatore("sf", k_sf);
        contatore("mca", k_mca);
        contatore("mcc", k_mcc);
        contatore("sd", chiavi(sd));
        for (const std::string& k : confermate)
            if (!k_mc.count(k)) d.push_back("registration " + k + " acknowledged but missing");
        ChiudiArchivio(arch_pr);
        return d;
    }

    // What two workstations printed: every one of their `operazioni`
    // operations went through, the books are sound, and the cash total and
    // the account moved by `movimento`.
    void VerificaDuePostazioni(const std::vector<std::string>& la, const std::vector<std::string>& lb,
                               size_t operazioni, double movimento)
    {
        std::set<std::string> confermate;
        std::vector<std::string> errori;
        Confermate(la, confermate, &errori);
        Confermate(lb, confermate, &errori);
        EXPECT_TRUE(errori.empty()) << errori.front();
        EXPECT_EQ(confermate.size(), operazioni);
        EXPECT_EQ(Difetti(confermate), std::vector<std::string>{});
        EXPECT_EQ(Currency(SaldoCassa()), Currency(kCassaIniziale + movimento));
        EXPECT_EQ(Currency(SaldoConto("00001")), Currency(kContoIniziale + movimento));
    }

    // The program's backup of every archive of the data folder into `zip`;
    // empty when it was made, else its message.
    QString Backup(const std::string& zip)
    {
        QString errore;
        const int esito = ScriviZip(QString::fromStdString(zip),
                                    SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), true),
                                    {}, &errore);
        return esito == 0 ? QString() : errore.isEmpty() ? QStringLiteral("errore ") + QString::number(esito) : errore;
    }

    // What is wrong with the books a zip holds, extracted into a folder of
    // their own; the live folder's books otherwise.
    std::vector<std::string> DifettiDelBackup(const std::string& zip, const std::set<std::string>& confermate)
    {
        vmxtest::MemoryDir estratti;
        QProcess p;
        p.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                            QStringLiteral("import zipfile,sys\nzipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])"),
                                            QString::fromStdString(zip), QString::fromStdString(estratti.path())});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) return {"zip not extracted"};
        const QString viva = cartella_dati;
        cartella_dati = QString::fromStdString(estratti.path());
        std::vector<std::string> d = Difetti(confermate);
        cartella_dati = viva;
        return d;
    }

    // Counts a round whose books are wrong, telling what is wrong the first
    // few times.
    void Conta(const std::vector<std::string>& difetti, int giro, int& strappati)
    {
        if (difetti.empty()) return;
        if (++strappati <= 3) {
            std::string testo;
            for (const std::string& x : difetti) testo += "\n  " + x;
            ADD_FAILURE() << "round " << giro << ":" << testo;
        }
    }

    vmxtest::MemoryDir memoria;
};

TEST_F(ScrittureCondivise, AWorkstationKilledAtAnyMomentLeavesEveryRegistrationWholeAndEveryBalanceExact)
{
    // Each kill falls among the writes, whatever the machine's speed: the
    // child writes without a pause from its first registration on, and the
    // kill comes only after that one was acknowledged, at a moment drawn
    // from then (the seed is printed for a rerun).
    const unsigned seme = std::random_device{}();
    std::mt19937 caso(seme);
    std::uniform_int_distribution<int> attesa_us(0, 25000);
    SCOPED_TRACE("seed " + std::to_string(seme));
    constexpr int kGiri = 120;
    std::set<std::string> confermate;
    int strappati = 0;
    for (int giro = 0; giro < kGiri; ++giro) {
        vmxtest::Child figlio(Argomenti({"ciclo", Cartella(), "100000", "K" + std::to_string(giro)}));
        ASSERT_TRUE(figlio.started());
        ASSERT_EQ(figlio.readLine(60000), "pronto");
        const std::string prima = figlio.readLine(60000);
        ASSERT_EQ(prima.rfind("S ", 0), 0u) << prima;
        Confermate({prima}, confermate);
        std::this_thread::sleep_for(std::chrono::microseconds(attesa_us(caso)));
        figlio.killHard();
        Confermate(figlio.readAll(), confermate);
        figlio.wait();
        Conta(Difetti(confermate), giro, strappati);
    }
    EXPECT_EQ(strappati, 0) << "of " << kGiri << " kills";
    RecordProperty("acknowledged", static_cast<int>(confermate.size()));
    EXPECT_GE(confermate.size(), size_t(kGiri));
}

TEST_F(ScrittureCondivise, AWorkstationKilledAtEverySyncOfARegistrationAndAReceiptLeavesThemWholeOrAbsent)
{
    // The store kills the process just before its N-th file sync: N runs over
    // every sync of one expense and one receipt, until the helper finishes.
    std::set<std::string> confermate;
    int strappati = 0;
    int uccisi = 0;
    bool finito = false;
    for (int n = 1; n <= 300 && !finito; ++n) {
        std::vector<std::string> a{"/usr/bin/env", "ZEPLANO_VMX_CRASH_AT_SYNC=" + std::to_string(n)};
        for (const std::string& x : Argomenti({"ciclo", Cartella(), "1", "N" + std::to_string(n)})) a.push_back(x);
        vmxtest::Child figlio(a);
        ASSERT_TRUE(figlio.started());
        const std::vector<std::string> righe = figlio.readAll();
        Confermate(righe, confermate);
        const int uscita = figlio.wait();
        if (uscita == 128 + SIGKILL) ++uccisi;
        else finito = true;
        ASSERT_TRUE(uscita == 0 || uscita == 128 + SIGKILL) << "sync " << n << ": exit " << uscita;
        Conta(Difetti(confermate), n, strappati);
    }
    EXPECT_TRUE(finito);
    EXPECT_EQ(strappati, 0) << "of " << uccisi << " kills";
    RecordProperty("kills", uccisi);
    // An expense and a receipt commit a group each, with several syncs.
    EXPECT_GE(uccisi, 4);
}

TEST_F(ScrittureCondivise, TheBackupOrRebuildAfterAKillAtEverySyncOfARegistrationLeavesTheFolderAndTheZipWhole)
{
    // The first thing done after each kill is the program's backup (after
    // every other kill, the index rebuild of every archive, then the
    // backup); then the live folder and the zip are checked.
    vmxtest::MemoryDir zips;
    std::set<std::string> confermate;
    int strappati_cartella = 0, strappati_zip = 0, uccisi = 0;
    bool finito = false;
    for (int n = 1; n <= 300 && !finito; ++n) {
        std::vector<std::string> a{"/usr/bin/env", "ZEPLANO_VMX_CRASH_AT_SYNC=" + std::to_string(n)};
        for (const std::string& x : Argomenti({"ciclo", Cartella(), "1", "B" + std::to_string(n)})) a.push_back(x);
        vmxtest::Child figlio(a);
        ASSERT_TRUE(figlio.started());
        Confermate(figlio.readAll(), confermate);
        const int uscita = figlio.wait();
        ASSERT_TRUE(uscita == 0 || uscita == 128 + SIGKILL) << "sync " << n << ": exit " << uscita;
        if (uscita == 0) finito = true;
        else ++uccisi;
        if (n % 2 == 0)
            for (const QString& f : SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), true))
                if (f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive)) {
                    QString testo;
                    EXPECT_EQ(RicostruisciIndiciArchivio(f.left(f.size() - 4) + QStringLiteral(".isd"), testo), 0) << f.toStdString();
                    EXPECT_EQ(testo, QStringLiteral("-EOF-,")) << f.toStdString();
                }
        const std::string zip = zips.path() + "backup" + std::to_string(n) + ".zip";
        ASSERT_EQ(Backup(zip), QString()) << "sync " << n;
        Conta(Difetti(confermate), n, strappati_cartella);
        Conta(DifettiDelBackup(zip, confermate), n, strappati_zip);
    }
    EXPECT_TRUE(finito);
    EXPECT_EQ(strappati_cartella, 0) << "of " << uccisi << " kills";
    EXPECT_EQ(strappati_zip, 0) << "of " << uccisi << " kills";
    RecordProperty("kills", uccisi);
}

TEST_F(ScrittureCondivise, TheBackupWaitsForAWorkstationHalfWayThroughItsCommitThenReportsAndCopiesNothing)
{
    // Another workstation frozen at a sync of its commit that holds an
    // archive written half-way (the first such sync of one registration).
    std::unique_ptr<vmxtest::Child> ferma;
    std::vector<std::string> archivi;
    for (const QString& f : SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), true))
        if (f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive)) archivi.push_back(f.toStdString());
    for (int n = 1; n <= 300 && !ferma; ++n) {
        std::vector<std::string> a{"/usr/bin/env", "ZEPLANO_VMX_STOP_AT_SYNC=" + std::to_string(n)};
        for (const std::string& x : Argomenti({"ciclo", Cartella(), "1", "F"})) a.push_back(x);
        auto figlio = std::make_unique<vmxtest::Child>(a);
        ASSERT_TRUE(figlio->started());
        ASSERT_TRUE(figlio->stoppedOrEnded()) << "the registration ended before sync " << n;
        vmx::VmxReadHold prova;
        if (prova.take(archivi, 0) == vmx::kBusy) {
            ferma = std::move(figlio);
        } else {
            prova.release();
            figlio->killHard();
            figlio->wait();
        }
    }
    ASSERT_TRUE(ferma) << "no sync of the commit holds an archive";

    vmxtest::MemoryDir zips;
    const std::string zip = zips.path() + "backup-fermo.zip";
    const auto inizio = std::chrono::steady_clock::now();
    const QString errore = Backup(zip);
    const auto secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    EXPECT_TRUE(errore.contains(QStringLiteral("in scrittura da un'altra postazione"))) << errore.toStdString();
    EXPECT_TRUE(errore.contains(QStringLiteral("nessun archivio è stato copiato"))) << errore.toStdString();
    EXPECT_GE(secondi, 9.0); // it waited as the store waits
    EXPECT_FALSE(vmxtest::fileExists(zip));

    // The workstation goes on and ends its registration: the backup is
    // made, with whole books holding it.
    ferma->resume();
    std::set<std::string> confermate;
    Confermate(ferma->readAll(), confermate);
    EXPECT_EQ(ferma->wait(), 0);
    EXPECT_EQ(confermate.size(), 2u);
    ASSERT_EQ(Backup(zip), QString());
    EXPECT_EQ(DifettiDelBackup(zip, confermate), std::vector<std::string>{});
}

TEST_F(ScrittureCondivise, TwoWorkstationsRegisteringExpensesAndReceiptsAtOnceNeverFailAndLoseNothing)
{
    const std::string via = Cartella() + "via";
    vmxtest::Child a(Argomenti({"ciclo", Cartella(), "60", "A", via}));
    vmxtest::Child b(Argomenti({"ciclo", Cartella(), "60", "B", via}));
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.readLine(), "pronto");
    ASSERT_EQ(b.readLine(), "pronto");
    vmxtest::writeFile(via, "");
    const std::vector<std::string> la = a.readAll(120000), lb = b.readAll(120000);
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    // 120 expenses of 1.25 and 120 receipts of 0.75, to the cent.
    VerificaDuePostazioni(la, lb, 240, -60);
    auto chiavi = [](const std::vector<std::string>& righe) {
        std::set<std::string> c;
        Confermate(righe, c);
        return c;
    };
    // Whether their registrations interleaved depends on how the machine
    // ran them: recorded, not judged (the test with a stopped workstation
    // makes them meet for certain).
    const std::set<std::string> ka = chiavi(la), kb = chiavi(lb);
    ASSERT_FALSE(ka.empty() || kb.empty());
    RecordProperty("interleaved", *ka.begin() < *kb.rbegin() && *kb.begin() < *ka.rbegin() ? 1 : 0);
}

TEST_F(ScrittureCondivise, AWorkstationStoppedBeforeItsCommitMakesTheOtherWaitAndNoUpdateIsLost)
{
    // A stops after writing each operation, before its commit; B starts while
    // A holds its first one. B waits, and goes on from A's totals.
    const std::string via = Cartella() + "via";
    const std::string parti = Cartella() + "parti";
    vmxtest::Child b(Argomenti({"ciclo", Cartella(), "20", "B", parti}));
    vmxtest::Child a(Argomenti({"pausa", Cartella(), "3", "A", via}));
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(b.readLine(), "pronto");
    std::vector<std::string> la, lb;
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(a.readLine(), "attesa " + std::to_string(i));
        if (i == 0) {
            vmxtest::writeFile(parti, "");
            // B cannot get through while A holds the cash and the account.
            EXPECT_EQ(b.readLine(300), "");
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        vmxtest::writeFile(via + std::to_string(i), "");
        la.push_back(a.readLine());
    }
    for (const std::string& r : b.readAll(120000)) lb.push_back(r);
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    VerificaDuePostazioni(la, lb, 46, -23 * 0.5);
}

TEST_F(ScrittureCondivise, ACounterHeldByAnotherWorkstationEndsAReceiptWithinTheBoundWithNothingWritten)
{
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    QString due;
    ASSERT_EQ(RegistraScadenzaManuale(QStringLiteral("20240305"), QStringLiteral("00001"), QStringLiteral("01001"),
                                      QStringLiteral("Rata"), TipoScadenza_Manuale, 1, Currency(80), &due),
              EsitoScadenzaManuale::Fatto);
    const int32_t sd_prima = Contatore("sd");

    vmxtest::Child altra(Argomenti({"tieni", Cartella(), "mc"}));
    ASSERT_TRUE(altra.started());
    ASSERT_EQ(altra.readLine(), "preso");
    MessaggiRegistrati messaggi;
    const auto inizio = std::chrono::steady_clock::now();
    EXPECT_EQ(RegistraIncasso(due, QStringLiteral("20240312"), QStringLiteral("00001"), Currency(),
                              QStringLiteral("Incasso Rossi"), TipoMovimento_Incasso),
              EsitoIncasso::ErroreArchivio);
    const auto secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    EXPECT_GE(secondi, 9.0);
    EXPECT_LE(secondi, 25.0); // bounded: a busy machine only adds to the wait
    ASSERT_FALSE(messaggi.messaggi().empty());
    EXPECT_EQ(messaggi.messaggi().front().testo,
              QStringLiteral("L'archivio \"progressivi\" è in uso da un'altra postazione di lavoro. L'operazione non "
                             "è stata eseguita: riprovare tra qualche istante."));
    altra.killHard();
    altra.wait();

    // Nothing written: the due is open, no payment, no row, no balance moved
    // (the numbers taken before the wait are a gap).
    DatiScadenza d;
    ASSERT_TRUE(Prendi("sd", due, d));
    EXPECT_EQ(d.saldata, 0);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
    EXPECT_EQ(SaldoCassa(), kCassaIniziale);
    EXPECT_EQ(SaldoConto("00001"), kContoIniziale);
    EXPECT_GE(Contatore("sd"), sd_prima);
    EXPECT_EQ(Contatore("mc"), 0);
    ChiudiArchivio(arch_pr);
    // Once the other workstation is gone, the same receipt goes through.
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    EXPECT_EQ(RegistraIncasso(due, QStringLiteral("20240312"), QStringLiteral("00001"), Currency(),
                              QStringLiteral("Incasso Rossi"), TipoMovimento_Incasso),
              EsitoIncasso::Fatto);
    EXPECT_EQ(SaldoCassa(), kCassaIniziale + 80);
    ChiudiArchivio(arch_pr);
}

} // namespace
} // namespace zp::test
