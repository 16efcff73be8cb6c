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
#include "platform/vmx/VmxDetail.h"
#include "storage/ErroreArchivi.h"
#include "support/LimiteFile.h"
#include "support/PostazioneFiglia.h"

#include <QProcess>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The other archives of the period, as the program makes a period:
        // the backup of every archive takes the periods that stand.
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione && !QFile::exists(NomeArchivio(QLatin1String(v.breve)) + QStringLiteral(".ISM")))
                ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(v.breve)), QLatin1String(v.breve)), 0) << v.breve;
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
    QString Backup(const std::string& zip, const Avanzamento& avanzamento = {})
    {
        QString errore;
        const int esito = ScriviZip(QString::fromStdString(zip),
                                    SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), true),
                                    avanzamento, &errore);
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

namespace {

// Gives an archive's database the header of an archive made before the
// archives kept their folder's identity: user_version 1 and
// application_id "ZPVM" where the identity is kept now.
void ComeArchivioDiPrima(const std::filesystem::path& ism)
{
    std::fstream f(ism, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(60);
    f.write("\x00\x00\x00\x01", 4);
    f.seekp(68);
    f.write("ZPVM", 4);
    ASSERT_TRUE(f.good()) << ism;
}

// The folder's content made again as a copy holds it (links as links).
void RipristinaCartella(const std::filesystem::path& copia, const std::filesystem::path& cartella)
{
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(cartella)) fs::remove_all(e.path());
    fs::copy(copia, cartella, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

} // namespace

TEST_F(ScrittureCondivise, AfterAKillAtEverySyncOfAnExpenseAFolderThatLostItsIdentityFileOpensWholeOrRefusesWithTheMessage)
{
    // One expense killed at each of its syncs. The folder as the kill left
    // it is then opened as at the next start-up (nothing of the folder
    // known beforehand) after its identity file "zeplano-vmx.id" was
    // deleted, emptied, made unreadable for the user, or replaced by the
    // one of another folder, each way with the archives as this program
    // makes them (the identity kept inside them too) and as archives made
    // before held them (the identity only in the file). The archives of
    // this program always open whole. Archives of before cannot tell their
    // own half-done commit from a foreign one once the file is not theirs:
    // they open whole or are refused with the message, never torn, the
    // file is never given a new identity meanwhile, and with the file put
    // back they open whole.
    namespace fs = std::filesystem;
    const fs::path cartella = Cartella();
    const fs::path identita = cartella / "zeplano-vmx.id";
    const std::string propria = vmxtest::fileBytes(identita.string());
    ASSERT_EQ(propria.size(), 17u);
    vmxtest::MemoryDir altra, copie;
    ASSERT_EQ(vmx::VmxCreate(altra.path() + "prova", 5, 0, 0, 0, "$"), 0);
    const std::string estranea = vmxtest::fileBytes(altra.path() + "zeplano-vmx.id");
    ASSERT_EQ(estranea.size(), 17u);
    ASSERT_NE(estranea, propria);
    const fs::path copia = fs::path(copie.path()) / "dopo-uccisione";

    // Each way, and whether the start-up makes the file again, with the
    // identity the archives hold, when they hold it.
    struct Modo {
        const char* nome;
        std::function<void()> cambia;
        bool rifatto;
    };
    const Modo modi[] = {
        {"deleted", [&] { fs::remove(identita); }, true},
        {"emptied", [&] { vmxtest::writeFile(identita.string(), ""); }, true},
        // Unreadable for the user: without the right to read it; root,
        // whom permissions do not stop, meets a name that opens nothing
        // (a link to itself).
        {"unreadable",
         [&] {
             if (::geteuid() != 0) {
                 fs::permissions(identita, fs::perms::none);
             } else {
                 fs::remove(identita);
                 fs::create_symlink("zeplano-vmx.id", identita);
             }
         },
         false},
        {"another folder's", [&] { vmxtest::writeFile(identita.string(), estranea); }, false},
    };
    auto comeLaScia = [&]() -> std::string {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(identita, ec);
        if (ec || !fs::exists(st)) return "<none>";
        if (fs::is_symlink(st)) return "<link>";
        if ((st.permissions() & fs::perms::owner_read) == fs::perms::none) return "<unreadable>";
        return vmxtest::fileBytes(identita.string());
    };

    // The archives the expense writes, opened as the program opens them;
    // the messages shown when one is refused.
    test::MessaggiRegistrati registro;
    auto apertura = [&]() -> std::vector<test::MessaggioRegistrato> {
        vmx::detail::forgetFolders();
        registro.azzera();
        const std::pair<void (*)(), void (*)()> archivi[] = {
            {Apri_mc, Chiudi_mc}, {Apri_sf, Chiudi_sf}, {Apri_mca, Chiudi_mca}, {Apri_cas, Chiudi_cas},
            {Apri_mcc, Chiudi_mcc}, {Apri_cc, Chiudi_cc}, {Apri_ff, Chiudi_ff}};
        for (const auto& [apri, chiudi] : archivi) {
            apri();
            if (stato_archivi != 0) return registro.messaggi();
            chiudi();
        }
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) {
            Errore_archivi(2, kArchivioProgressivi, 0);
            return registro.messaggi();
        }
        ChiudiArchivio(arch_pr);
        return {};
    };
    // The message for an archive refused beside one of the journals of the
    // folder that hold something.
    auto attesi = [&]() {
        std::vector<QString> t;
        for (const auto& e : fs::directory_iterator(cartella)) {
            const std::string n = e.path().filename().string();
            const std::size_t j = n.find(".ISM-journal");
            if (j == std::string::npos || n.size() != j + 12 + 16 || fs::file_size(e.path()) == 0) continue;
            const QString giornale = QString::fromStdString(n);
            const QString archivio = QString::fromStdString(n.substr(0, j + 4));
            t.push_back(QStringLiteral("L'archivio \"") + archivio + QStringLiteral("\" della cartella dei dati \"")
                        + QString::fromStdString(Cartella().substr(0, Cartella().size() - 1))
                        + QStringLiteral("\" non è stato aperto: accanto ad esso c'è una scrittura rimasta a metà "
                                         "(il file \"")
                        + giornale
                        + QStringLiteral("\") che non si può riconoscere come sua, perché il file \"zeplano-vmx.id\" "
                                         "della cartella manca, non si può leggere o è quello di un'altra cartella. "
                                         "Rimettere nella cartella il file \"zeplano-vmx.id\" originale (ad esempio "
                                         "da una copia della cartella) e riavviare il programma: la scrittura "
                                         "rimasta a metà sarà annullata. Se invece il file \"")
                        + giornale + QStringLiteral("\" è stato copiato da un'altra cartella, eliminarlo."));
        }
        return t;
    };

    std::set<std::string> confermate;
    int uccisi = 0, interi = 0, rifiutati = 0, strappati = 0;
    bool finito = false;
    for (int n = 1; n <= 300 && !finito; ++n) {
        std::vector<std::string> a{"/usr/bin/env", "ZEPLANO_VMX_CRASH_AT_SYNC=" + std::to_string(n)};
        for (const std::string& x : Argomenti({"spesa", Cartella(), "I" + std::to_string(n)})) a.push_back(x);
        vmxtest::Child figlio(a);
        ASSERT_TRUE(figlio.started());
        Confermate(figlio.readAll(), confermate);
        const int uscita = figlio.wait();
        ASSERT_TRUE(uscita == 0 || uscita == 128 + SIGKILL) << "sync " << n << ": exit " << uscita;
        if (uscita == 0) finito = true;
        else ++uccisi;
        fs::remove_all(copia);
        fs::copy(cartella, copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        for (const bool di_prima : {false, true})
            for (const Modo& m : modi) {
                SCOPED_TRACE("sync " + std::to_string(n) + ", identity file " + m.nome +
                             (di_prima ? ", archives made before" : ""));
                RipristinaCartella(copia, cartella);
                if (di_prima)
                    for (const auto& e : fs::directory_iterator(cartella))
                        if (e.path().extension() == ".ISM") ComeArchivioDiPrima(e.path());
                m.cambia();
                const std::string lasciato = comeLaScia();
                const std::vector<QString> possibili = attesi();
                const std::vector<test::MessaggioRegistrato> mostrati = apertura();
                if (mostrati.empty()) {
                    ++interi;
                    if (!di_prima) EXPECT_EQ(comeLaScia(), m.rifatto ? propria : lasciato);
                    Conta(Difetti(confermate), n, strappati);
                    continue;
                }
                ++rifiutati;
                EXPECT_TRUE(di_prima) << "archives that keep the identity refused";
                ASSERT_GE(mostrati.size(), 1u);
                EXPECT_NE(std::find(possibili.begin(), possibili.end(), mostrati[0].testo), possibili.end())
                    << mostrati[0];
                EXPECT_EQ(mostrati[0].stile, 16);
                // The words are the whole answer: no bare report after them.
                for (const test::MessaggioRegistrato& m : mostrati)
                    EXPECT_FALSE(m.testo.startsWith(QStringLiteral("Errore:  14"))) << m;
                EXPECT_EQ(comeLaScia(), lasciato) << "a new identity drawn";
                // The file put back: the half-done commit is rolled back.
                fs::remove(identita);
                vmxtest::writeFile(identita.string(), propria);
                EXPECT_EQ(apertura(), std::vector<test::MessaggioRegistrato>{});
                Conta(Difetti(confermate), n, strappati);
            }
        // The next expense starts from the folder as the kill left it, its
        // half-done commit rolled back by its own start-up.
        RipristinaCartella(copia, cartella);
        EXPECT_EQ(apertura(), std::vector<test::MessaggioRegistrato>{});
        Conta(Difetti(confermate), n, strappati);
    }
    EXPECT_TRUE(finito);
    EXPECT_EQ(strappati, 0) << "of " << uccisi << " kills";
    // Half-done commits were met, and archives of before refused beside them.
    EXPECT_GT(rifiutati, 0);
    RecordProperty("kills", uccisi);
    RecordProperty("whole", interi);
    RecordProperty("refused", rifiutati);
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

TEST_F(ScrittureCondivise, BackupsTakenWhileAWorkstationRegistersWithFewFilesOpenHoldEveryRegistrationWholeOrNotAtAll)
{
    // More archives than the process may hold files open (beyond those it
    // holds already): the period's, and copies of them as the condominium's
    // other periods.
    namespace fs = std::filesystem;
    const rlim_t aperti = FileApertiOra() + 48;
    std::vector<fs::path> periodo;
    for (const auto& e : fs::directory_iterator(Cartella())) {
        const std::string n = e.path().filename().string();
        if (n.rfind("00101", 0) == 0 && n.find("-journal") == std::string::npos) periodo.push_back(e.path());
    }
    auto archivi = [this] {
        int n = 0;
        for (const QString& f : SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), true))
            n += f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive);
        return n;
    };
    for (int g = 2; g <= 99 && archivi() <= static_cast<int>(aperti); ++g)
        for (const fs::path& f : periodo) {
            const std::string codice = "001" + std::string(g < 10 ? "0" : "") + std::to_string(g);
            fs::copy_file(f, fs::path(Cartella()) / (codice + f.filename().string().substr(5)));
        }
    ASSERT_GT(archivi(), static_cast<int>(aperti));

    // Another workstation registers without a pause meanwhile; each backup
    // holds every registration acknowledged before it began, and each
    // registration whole or not at all.
    vmxtest::Child altra(Argomenti({"ciclo", Cartella(), "100000", "W"}));
    ASSERT_TRUE(altra.started());
    ASSERT_EQ(altra.readLine(), "pronto");
    std::set<std::string> confermate;
    std::vector<std::pair<std::string, std::set<std::string>>> zip;
    vmxtest::MemoryDir zips;
    for (int giro = 0; giro < 6; ++giro) {
        // What it acknowledged so far (at least one more each time).
        for (std::string riga = altra.readLine(); !riga.empty(); riga = altra.readLine(10)) Confermate({riga}, confermate);
        zip.emplace_back(zips.path() + "giro" + std::to_string(giro) + ".zip", confermate);
        QString errore;
        {
            LimiteDescrittori limite(aperti);
            ASSERT_TRUE(limite.ok());
            errore = Backup(zip.back().first);
        }
        EXPECT_EQ(errore, QString()) << "backup " << giro;
    }
    altra.killHard();
    altra.wait();
    int strappati = 0;
    for (size_t giro = 0; giro < zip.size(); ++giro)
        Conta(DifettiDelBackup(zip[giro].first, zip[giro].second), static_cast<int>(giro), strappati);
    EXPECT_EQ(strappati, 0);
    EXPECT_GE(confermate.size(), zip.size());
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
    // A stops after writing each operation, before its commit; B starts each
    // of its operations while A holds one. B waits, and goes on from A's
    // totals. Each workstation starts an operation only when told, so B never
    // has to wait for more than one commit of A, however slow the machine.
    const std::string via = Cartella() + "via";
    const std::string passo_a = Cartella() + "passo_a";
    const std::string passo_b = Cartella() + "passo_b";
    vmxtest::Child b(Argomenti({"ciclo", Cartella(), "3", "B", Cartella() + "parti", passo_b}));
    vmxtest::Child a(Argomenti({"pausa", Cartella(), "3", "A", via, passo_a}));
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(b.readLine(), "pronto");
    vmxtest::writeFile(Cartella() + "parti", "");
    std::vector<std::string> la, lb;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        vmxtest::writeFile(passo_a + n, "");
        ASSERT_EQ(a.readLine(), "attesa " + n);
        vmxtest::writeFile(passo_b + n, "");
        // B cannot get through while A holds the cash and the account.
        EXPECT_EQ(b.readLine(300), "");
        vmxtest::writeFile(via + n, "");
        la.push_back(a.readLine());
        lb.push_back(b.readLine());
    }
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    VerificaDuePostazioni(la, lb, 12, -6 * 0.5);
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

TEST_F(ScrittureCondivise, ARegistrationMeetingAnotherWorkstationsCountersHalfWayThroughTheirCommitWaitsAndIsDone)
{
    // The syncs of the first commit of an expense, its counters', each
    // found holding the counters' archive.
    const std::vector<std::string> contatori{Cartella() + "00101pr.ISM"};
    std::vector<int> nel_commit;
    for (int n = 1; n <= 20; ++n) {
        std::vector<std::string> a{"/usr/bin/env", "ZEPLANO_VMX_STOP_AT_SYNC=" + std::to_string(n)};
        for (const std::string& x : Argomenti({"spesa", Cartella(), "P"})) a.push_back(x);
        vmxtest::Child prova(a);
        ASSERT_TRUE(prova.stoppedOrEnded());
        vmx::VmxReadHold tenuta;
        const bool occupati = tenuta.take(contatori, 0) == vmx::kBusy;
        tenuta.release();
        prova.killHard();
        prova.wait();
        if (!occupati && !nel_commit.empty()) break;
        if (occupati) nel_commit.push_back(n);
    }
    ASSERT_FALSE(nel_commit.empty()) << "no sync holds the counters";

    std::set<std::string> confermate;
    // Its first and its last sync: the other workstation chooses the period
    // while the counters are held (their opening waits, then is refused in
    // words), then registers; the first goes on once the second waits.
    for (int fermo : {nel_commit.front(), nel_commit.back()}) {
        SCOPED_TRACE(fermo);
        std::vector<std::string> a{"/usr/bin/env", "ZEPLANO_VMX_STOP_AT_SYNC=" + std::to_string(fermo)};
        for (const std::string& x : Argomenti({"spesa", Cartella(), "A"})) a.push_back(x);
        vmxtest::Child prima(a);
        ASSERT_TRUE(prima.stoppedOrEnded());
        const std::string via = Cartella() + "via" + std::to_string(fermo);
        vmxtest::Child seconda(Argomenti({"scelta", Cartella(), "B", via}));
        std::vector<std::string> messaggi;
        std::string riga;
        while ((riga = seconda.readLine()).rfind("messaggio ", 0) == 0) messaggi.push_back(riga.substr(10));
        EXPECT_EQ(riga, "aperto 85");
        EXPECT_EQ(messaggi, std::vector<std::string>{"L'archivio \"progressivi\" è in uso da un'altra postazione di "
                                                     "lavoro. L'operazione non è stata eseguita: riprovare tra "
                                                     "qualche istante."});
        vmxtest::writeFile(via, "");
        ASSERT_EQ(seconda.readLine(), "registra");
        // Seen waiting in its system call (or ended), not timed.
        PostazioneFiglia vista;
        vista.pid = seconda.pid();
        vista.AttendeOFinisce();
        prima.resume();
        const std::string fatta = prima.readLine();
        EXPECT_EQ(fatta.rfind("S ", 0), 0u) << fatta;
        const std::vector<std::string> dopo = seconda.readAll(60000);
        EXPECT_EQ(prima.wait(), 0);
        EXPECT_EQ(seconda.wait(), 0) << (dopo.empty() ? std::string() : dopo.front());
        ASSERT_EQ(dopo.size(), 1u) << dopo.front(); // done, with no message
        EXPECT_EQ(dopo.front().rfind("S ", 0), 0u) << dopo.front();
        Confermate({fatta}, confermate);
        Confermate(dopo, confermate);
    }
    EXPECT_EQ(confermate.size(), 4u);
    EXPECT_EQ(Difetti(confermate), std::vector<std::string>{});
}

TEST_F(ScrittureCondivise, RegistrationsMeetingABackupWritingItsZipWaitForItOrAreToldItIsRunning)
{
    char macchina[256] = {};
    ASSERT_EQ(::gethostname(macchina, sizeof macchina - 1), 0);
    vmxtest::MemoryDir zips;
    std::set<std::string> confermate;
    // The backup halted as it writes its zip: let go while the
    // registrations wait for it, or only once they have given up.
    for (const bool attesa_finita : {false, true}) {
        SCOPED_TRACE(attesa_finita);
        const std::string zip = zips.path() + (attesa_finita ? "dopo.zip" : "prima.zip");
        PostazioneFiglia backup;
        backup.Avvia([this, &zip](PostazioneFiglia&) {
            bool fermato = false;
            return Backup(zip, [&fermato](int) {
                if (!fermato) {
                    fermato = true;
                    ::raise(SIGSTOP);
                }
            }).isEmpty() ? 0 : 1;
        });
        ASSERT_TRUE(backup.Fermo());
        // The zip holds the books as of before the registrations.
        const std::set<std::string> nel_backup = confermate;

        std::vector<std::unique_ptr<vmxtest::Child>> postazioni;
        for (const char* nome : {"B", "C"}) {
            const std::string via = Cartella() + "via" + nome + (attesa_finita ? "1" : "0");
            postazioni.push_back(std::make_unique<vmxtest::Child>(Argomenti({"scelta", Cartella(), nome, via})));
            ASSERT_EQ(postazioni.back()->readLine(), "aperto 0");
            vmxtest::writeFile(via, "");
            ASSERT_EQ(postazioni.back()->readLine(), "registra");
        }
        std::vector<std::vector<std::string>> righe;
        for (auto& p : postazioni) {
            // Seen waiting for the backup in its system call, not timed.
            PostazioneFiglia vista;
            vista.pid = p->pid();
            EXPECT_TRUE(vista.AttendeOFinisce());
        }
        if (attesa_finita)
            for (auto& p : postazioni) righe.push_back(p->readAll(120000));
        ::kill(backup.pid, SIGCONT);
        EXPECT_EQ(backup.Fine(), 0);
        if (!attesa_finita)
            for (auto& p : postazioni) righe.push_back(p->readAll(120000));
        for (std::size_t i = 0; i < postazioni.size(); ++i) {
            const std::vector<std::string>& r = righe[i];
            if (attesa_finita) {
                // One message, that names the backup and its workstation.
                EXPECT_EQ(postazioni[i]->wait(), 1);
                EXPECT_EQ(r, (std::vector<std::string>{
                                 "messaggio Impossibile registrare ora: sulla postazione \"" + std::string(macchina) +
                                     "\" è in corso il backup degli archivi. L'operazione non è stata eseguita: "
                                     "riprovare quando avrà terminato.",
                                 "errore"}));
            } else {
                EXPECT_EQ(postazioni[i]->wait(), 0);
                ASSERT_EQ(r.size(), 1u) << r.front();
                EXPECT_EQ(r.front().rfind("S ", 0), 0u) << r.front();
                Confermate(r, confermate);
            }
        }
        EXPECT_EQ(DifettiDelBackup(zip, nel_backup), std::vector<std::string>{});
    }
    EXPECT_EQ(confermate.size(), 2u);
    EXPECT_EQ(Difetti(confermate), std::vector<std::string>{});
}

} // namespace
} // namespace zp::test
