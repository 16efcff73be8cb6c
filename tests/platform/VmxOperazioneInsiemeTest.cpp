// An operation that writes many files in its folder: they are written there
// without a sync each and put on the disk together before the operation is
// done; an operation of many steps looks the data folder up in one reading
// of it and syncs it once its files are moved. Killed at every sync, with
// or without its files sent to the disk ahead, it leaves the data folder
// as before it or as after it, every file byte for byte.
#include <gtest/gtest.h>

#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "platform/UccisioneOperazione.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/LimiteFile.h"

#include <QFile>
#include <QString>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <utility>

using namespace vmxtest;

namespace {

class VmxOperazioneInsieme : public ::testing::Test {
protected:
    zp::test::TempDir dir;
    std::string cartella = dir.path();

    // Name -> bytes of every entry of the data folder but the operations'
    // own files (their log and the file of their parts).
    std::map<std::string, std::string> Contenuto() const
    {
        std::map<std::string, std::string> c;
        for (const auto& e : std::filesystem::directory_iterator(cartella)) {
            const std::string n = e.path().filename().string();
            if (n == vmx::kFileRegistroOperazioni || n == vmx::kFileAmbitiOperazioni || n == vmx::kFileGestioni)
                continue;
            c[n] = e.is_directory() ? std::string("<folder>") : fileBytes(e.path().string());
        }
        return c;
    }
};

// The data folder before: files some of which the operation replaces (one
// under other letter case, one with a journal beside it), one it deletes,
// others it leaves.
void CartellaPrima(const std::string& cartella)
{
    std::filesystem::remove_all(cartella);
    std::filesystem::create_directories(cartella);
    for (int i = 0; i < 120; ++i)
        writeFile(cartella + "f" + std::to_string(i) + ".dat", "vecchio " + std::to_string(i));
    writeFile(cartella + "F7.DAT", "vecchio sette"); // f7.dat exists too: the exact name wins
    writeFile(cartella + "G1.DAT", "vecchio uno");   // replaced by g1.dat, under its own name
    writeFile(cartella + "f3.dat-journal", "giornale");
    writeFile(cartella + "via.dat", "da togliere");
    writeFile(cartella + "resta.dat", "resta");
}

// Writes `quanti` files in the operation's folder as the program writes
// them (ScritturaFile) and puts each in place, deletes one, sends the files
// on to the disk ahead when asked, and confirms.
int16_t EseguiOperazione(const std::string& cartella, int quanti, bool anticipa)
{
    vmx::Operazione op;
    if (const int16_t st = op.Inizia(cartella, "insieme", {5}, "la prova di molti file"); st != 0) return st;
    for (int i = 0; i < quanti; ++i) {
        const std::string nome = i == 1 ? "g1.dat" : "f" + std::to_string(i) + ".dat";
        zp::ScritturaFile f(QString::fromStdString(op.Appoggio() + nome));
        const std::string dati = "nuovo " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7) * 1000, 'x');
        if (!f.apri() || !f.scrivi(dati.data(), static_cast<qint64>(dati.size())) || !f.concludi())
            return vmx::kDiskError;
        op.Metti(nome);
    }
    op.Togli("via.dat");
    if (anticipa) op.Anticipa();
    return op.Conferma();
}

// Few steps (each period's files synced in turn, each file synced with
// others from a few threads) and many (the data folder read once, synced
// once, the files of the folder synced with one sync of the disk), with
// the files sent ahead or not: every kill leaves the folder before or
// after, and the operation run again brings it to after.
TEST_F(VmxOperazioneInsieme, UccisaAOgniSyncLasciaLaCartellaComePrimaODopo)
{
    struct Caso {
        const char* nome;
        int quanti;
        bool anticipa;
    };
    for (const Caso& c : {Caso{"few files", 20, false}, Caso{"many files", 400, false},
                          Caso{"many files sent ahead", 400, true}}) {
        SCOPED_TRACE(c.nome);
        CartellaPrima(cartella);
        const auto prima = Contenuto();
        ASSERT_EQ(EseguiOperazione(cartella, c.quanti, c.anticipa), 0);
        const auto dopo = Contenuto();
        EXPECT_EQ(dopo.at("F7.DAT"), "vecchio sette");
        EXPECT_EQ(dopo.at("f7.dat"), "nuovo 7" + std::string(0, 'x'));
        EXPECT_EQ(dopo.at("G1.DAT"), "nuovo 1" + std::string(1000, 'x'));
        EXPECT_EQ(dopo.count("g1.dat"), 0u);
        EXPECT_EQ(dopo.count("f3.dat-journal"), 0u); // never played into the file that replaced it
        EXPECT_EQ(dopo.count("via.dat"), 0u);
        EXPECT_EQ(dopo.at("resta.dat"), "resta");
        EXPECT_EQ(dopo.at("f" + std::to_string(c.quanti - 1) + ".dat").substr(0, 4), "nuov");

        auto stato = [&]() -> std::string {
            const auto ora = Contenuto();
            if (ora == prima) return "prima";
            if (ora == dopo) return "dopo";
            std::string d = "between:";
            for (const auto& [n, b] : ora)
                if (prima.count(n) == 0 || prima.at(n) != b) d += " " + n;
            return d;
        };
        const uccisione::Conteggio n = uccisione::OgniSync(
            QString::fromStdString(cartella), [&] { CartellaPrima(cartella); },
            [&] { EseguiOperazione(cartella, c.quanti, c.anticipa); }, stato,
            [&] {
                if (stato() == "prima") EXPECT_EQ(EseguiOperazione(cartella, c.quanti, c.anticipa), 0);
            },
            [&] {
                vmx::Operazione op; // what the kill left, completed or removed first
                ASSERT_EQ(op.Inizia(cartella, "insieme", {5}, "di nuovo"), 0);
                op.Annulla();
                if (stato() == "prima") EXPECT_EQ(EseguiOperazione(cartella, c.quanti, c.anticipa), 0);
            });
        EXPECT_GT(n.prima, 0);
        EXPECT_GT(n.dopo, 0);
    }
}

// The files of an operation's folder are synced together only while the
// operation runs: before it is confirmed or given up, and in no other
// folder (nor in a folder made later under the same name).
TEST_F(VmxOperazioneInsieme, IFileSiSincronizzanoInsiemeSoloNellaCartellaDellOperazioneInCorso)
{
    std::string appoggio;
    {
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(cartella, "insieme"), 0);
        appoggio = op.Appoggio();
        EXPECT_TRUE(zp::SincronizzazioniRinviate(appoggio));
        EXPECT_FALSE(zp::SincronizzazioniRinviate(cartella));
        writeFile(appoggio + "a.dat", "a");
        op.Metti("a.dat");
        ASSERT_EQ(op.Conferma(), 0);
        EXPECT_FALSE(zp::SincronizzazioniRinviate(appoggio));
    }
    {
        vmx::Operazione op;
        ASSERT_EQ(op.Inizia(cartella, "insieme"), 0);
        EXPECT_TRUE(zp::SincronizzazioniRinviate(op.Appoggio()));
        op.Annulla();
    }
    ASSERT_TRUE(std::filesystem::create_directory(appoggio));
    EXPECT_FALSE(zp::SincronizzazioniRinviate(appoggio));
    EXPECT_EQ(fileBytes(cartella + "a.dat"), "a");
}

// In an operation's folder a file is made at its name, never through what
// stands there: a link or a folder at the name is refused and named, a
// write cut short leaves no file.
TEST_F(VmxOperazioneInsieme, NellaCartellaDellOperazioneNullaAlNomeVieneSeguitoOSostituito)
{
    vmx::Operazione op;
    ASSERT_EQ(op.Inizia(cartella, "insieme"), 0);
    const std::string appoggio = op.Appoggio();
    writeFile(cartella + "fuori.dat", "fuori");
    ASSERT_EQ(::symlink((cartella + "fuori.dat").c_str(), (appoggio + "link.dat").c_str()), 0);
    std::filesystem::create_directory(appoggio + "cartella.dat");
    const QString cartella_al_posto = QString::fromStdString(appoggio + "cartella.dat");
    const std::pair<const char*, QString> casi[] = {
        {"link.dat", QStringLiteral("Il file è un collegamento simbolico: non viene sostituito")},
        {"cartella.dat", zp::TestoNonFile(cartella_al_posto, zp::Voce::Cartella)},
    };
    for (const auto& [nome, motivo] : casi) {
        SCOPED_TRACE(nome);
        zp::ScritturaFile f(QString::fromStdString(appoggio + nome));
        f.CollegamentoRifiutato();
        f.FileNuovo();
        EXPECT_FALSE(f.apri() && f.scrivi("dentro", 6) && f.concludi());
        EXPECT_EQ(f.errore(), motivo);
    }
    EXPECT_EQ(fileBytes(cartella + "fuori.dat"), "fuori");
    {
        zp::test::LimiteFile limite(1000);
        ASSERT_TRUE(limite.ok());
        zp::ScritturaFile f(QString::fromStdString(appoggio + "lungo.dat"));
        const std::string dati(4000, 'l');
        EXPECT_FALSE(f.apri() && f.scrivi(dati.data(), 4000) && f.concludi());
        EXPECT_TRUE(f.DiscoPieno());
    }
    EXPECT_FALSE(fileExists(appoggio + "lungo.dat"));
}

// A folder where an operation of many steps puts a file stops it before it
// is done, as one of few steps: nothing of the data folder is changed.
TEST_F(VmxOperazioneInsieme, UnaCartellaAlPostoDiUnFileFermaAncheUnOperazioneDiMoltiPassi)
{
    CartellaPrima(cartella);
    std::filesystem::create_directory(cartella + "f300.dat");
    const auto prima = Contenuto();
    EXPECT_EQ(EseguiOperazione(cartella, 400, false), vmx::kDiskError);
    EXPECT_EQ(Contenuto(), prima);
}

} // namespace
