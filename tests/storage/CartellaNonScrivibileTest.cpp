// A data folder this user cannot write: every command that writes says that
// the folder cannot be written and which folder, with the status of a disk
// error (14) that the callers expect, and writes nothing. The commands run
// in a program of their own (the helper scritture_helper) that meets the
// folder as a user without the right to write it, or on a read-only mount.
// Archives of another user in a folder this user may write are named, and
// written as soon as their permissions are mended.
#include "expenses/FixtureSpese.h"
#include "platform/VmxTestUtil.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zp::test {
namespace {

class CartellaNonScrivibile : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        // The helper alone works on the archives.
        ChiudiArchivio(arch_pr);
    }
    void TearDown() override
    {
        Permessi(true);
        FixtureSpese::TearDown();
    }

    // The folder and its files: readable by anyone, writable by nobody
    // (but root, whom the helper leaves for an ordinary user); or writable
    // again.
    void Permessi(bool scrivibili)
    {
        namespace fs = std::filesystem;
        const fs::path cartella = dir.path();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(cartella))
            fs::permissions(e.path(), scrivibili ? fs::perms(0644) : fs::perms(0444), ec);
        fs::permissions(cartella, scrivibili ? fs::perms(0755) : fs::perms(0555), ec);
    }

    // The folder's files and their bytes.
    std::vector<std::pair<std::string, std::string>> Contenuto() const
    {
        std::vector<std::pair<std::string, std::string>> c;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            c.emplace_back(e.path().filename().string(), vmxtest::fileBytes(e.path().string()));
        std::sort(c.begin(), c.end());
        return c;
    }
};

TEST_F(CartellaNonScrivibile, AnExpenseAnArchiveMadeOnDemandAndARecordChangedSayWhichFolderCannotBeWrittenWithStatus14)
{
    const std::string cartella = dir.path().substr(0, dir.path().size() - 1);
    const QString atteso = QStringLiteral("16|Errore|Non è possibile scrivere nella cartella dei dati \"")
        + QString::fromStdString(cartella)
        + QStringLiteral("\": questo utente non ha il permesso di scriverci, oppure la cartella si trova su un disco o "
                         "una condivisione di rete in sola lettura. L'operazione non è stata eseguita. Far concedere "
                         "a questo utente il permesso di scrittura sulla cartella (o sulla condivisione) e ripetere "
                         "l'operazione.");
    const std::vector<std::pair<const char*, const char*>> modi = {
        {"permessi", "the folder's permissions"},
        {"montaggio", "a read-only mount"},
    };
    const auto prima = Contenuto();
    int provati = 0;
    for (const auto& [modo, come] : modi) {
        SCOPED_TRACE(come);
        Permessi(std::string(modo) != "permessi");
        vmxtest::Child figlio({vmxtest::helper("scritture_helper"), "solalettura", dir.path(), modo});
        ASSERT_TRUE(figlio.started());
        const std::vector<std::string> righe = figlio.readAll(120000);
        EXPECT_EQ(figlio.wait(), 0);
        Permessi(true);
        if (righe == std::vector<std::string>{"saltato"}) {
            // No mount of one's own without the right to mount (not root).
            EXPECT_STREQ(modo, "montaggio");
            RecordProperty(std::string("skipped ") + modo, "no mount namespace here");
            continue;
        }
        ++provati;
        // Each command: the box that says it, and no bare report of status
        // 14 after it; never the text of a damaged disk.
        const auto creazione = std::find(righe.begin(), righe.end(), "creazione");
        const auto catasto = std::find(righe.begin(), righe.end(), "catasto");
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe.front(), "registrazione");
        ASSERT_NE(creazione, righe.end()) << ::testing::PrintToString(righe);
        ASSERT_NE(catasto, righe.end()) << ::testing::PrintToString(righe);
        for (auto inizio : {righe.begin(), creazione, catasto}) {
            ASSERT_GE(std::distance(inizio, righe.end()), 2) << ::testing::PrintToString(righe);
            EXPECT_EQ(QString::fromStdString(*(inizio + 1)), atteso);
        }
        for (const std::string& r : righe)
            EXPECT_NE(r.rfind("48|Errore durante operazione sugli archivi|Errore:  14", 0), 0u) << r;
        EXPECT_EQ(std::count(righe.begin(), righe.end(), "16|Errore|ERRORE DISCO"), 0);
        EXPECT_EQ(Contenuto(), prima);
    }
    EXPECT_GE(provati, 1);
}

TEST_F(CartellaNonScrivibile, ArchivesAnotherUserCopiedInAreNamedAndWrittenOnceTheirPermissionsAreMended)
{
    namespace fs = std::filesystem;
    // The office's folder, which every user may write; the archives copied
    // in by the administrator for himself alone (0644).
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms(0644), ec);
    fs::permissions(dir.path(), fs::perms(0777), ec);
    const std::string via = dir.path() + "via";
    vmxtest::Child altro({vmxtest::helper("scritture_helper"), "altroutente", dir.path(), via});
    ASSERT_TRUE(altro.started());
    std::vector<std::string> prima;
    for (std::string r; (r = altro.readLine(120000)) != "attesa" && !r.empty();) prima.push_back(r);
    if (prima == std::vector<std::string>{"saltato"}) {
        RecordProperty("skipped", "not root: no other user to be");
        return;
    }
    // Refused in words that name the file, once: the first archive the
    // registration takes (its numbers come after its archives).
    const std::string cartella = dir.path().substr(0, dir.path().size() - 1);
    EXPECT_EQ(prima, (std::vector<std::string>{
                         "messaggio Non è possibile scrivere il file \"00101cas.ISM\" della cartella dei dati \"" +
                             cartella +
                             "\": i permessi del file non consentono a questo utente di scriverlo (è stato creato da "
                             "un altro utente, solo per sé). L'operazione non è stata eseguita. Far concedere a tutti "
                             "gli utenti della cartella il permesso di lettura e scrittura sul file e ripetere "
                             "l'operazione.",
                         "errore"}));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // The permissions mended, as the administrator does (chmod -R a+w):
    // the next registration of the same session is done.
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms(0666), ec);
    vmxtest::writeFile(via, "");
    const std::vector<std::string> dopo = altro.readAll(120000);
    ASSERT_EQ(dopo.size(), 1u) << dopo.front();
    EXPECT_EQ(dopo.front().rfind("S ", 0), 0u) << dopo.front();
    EXPECT_EQ(altro.wait(), 1);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
}

} // namespace
} // namespace zp::test
