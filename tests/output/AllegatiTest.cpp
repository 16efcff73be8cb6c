// The attachments of the e-mails to a list of persons: their names and the
// deletion of those of earlier runs.
#include "output/Allegati.h"

#include "storage/QRB1.h"
#include "platform/VmxTestUtil.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace zp {
namespace {

class AllegatiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        salvata_ = cartella_dati;
        cartella_dati = QString::fromStdString(dir_.path());
    }
    void TearDown() override { cartella_dati = salvata_; }

    static void Crea(const QString& file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    test::TempDir dir_;
    QString salvata_;
};

TEST_F(AllegatiTest, TheNumberFollowsTheWordWithoutLeadingZeros)
{
    // In a folder of this run inside the data folder's "Temp".
    const QString temp = cartella_dati + QStringLiteral("Temp/");
    const QString propria = Cartella_allegati();
    EXPECT_TRUE(propria.startsWith(temp + QStringLiteral("Allegati-"))) << propria.toStdString();
    EXPECT_TRUE(propria.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(propria).isDir());
    EXPECT_EQ(Percorso_allegato(1), propria + QStringLiteral("allegato 1.pdf"));
    EXPECT_EQ(Percorso_allegato(12), propria + QStringLiteral("allegato 12.pdf"));
    EXPECT_EQ(Percorso_allegato(2000), propria + QStringLiteral("allegato 2000.pdf"));
}

TEST_F(AllegatiTest, OnlyTheNumberedAttachmentsUpTo2000AreDeleted)
{
    ASSERT_TRUE(QDir().mkpath(cartella_dati + QStringLiteral("Temp")));
    for (int k : {1, 2, 7, 2000, 2001})
        Crea(Percorso_allegato(k));
    const QString altro = cartella_dati + QStringLiteral("Temp/Sollecito pagamento.pdf");
    Crea(altro);
    Cancella_allegati();
    for (int k : {1, 2, 7, 2000})
        EXPECT_FALSE(QFile::exists(Percorso_allegato(k))) << k;
    EXPECT_TRUE(QFile::exists(Percorso_allegato(2001)));
    EXPECT_TRUE(QFile::exists(altro));
    // A missing folder is no failure.
    ASSERT_TRUE(QDir(cartella_dati + QStringLiteral("Temp")).removeRecursively());
    Cancella_allegati();
}

// Three workstations sending at once: this process and two others (each
// stopped after writing its attachments, still running, as one whose user
// has not sent the e-mails yet). Each one's attachments are its own files,
// which no other sending overwrites or deletes; once a workstation's run
// has ended, the next sending removes its folder.
TEST_F(AllegatiTest, WorkstationsSendingAtOnceEachKeepTheirOwnAttachments)
{
    auto Leggi = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    auto Scrivi = [](const QByteArray& chi, int n) {
        Cancella_allegati();
        QStringList scritti;
        for (int k = 1; k <= n; ++k) {
            QFile f(Percorso_allegato(k));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << k;
            f.write(chi + ' ' + QByteArray::number(k));
            scritti << Percorso_allegato(k);
        }
        return scritti;
    };
    struct Postazione {
        const char* chi;
        int allegati;
    };
    // Which workstation sends while the others wait, and how many files
    // each one writes.
    const std::vector<std::vector<Postazione>> casi = {
        {{"B", 3}, {"C", 3}},
        {{"B", 1}, {"C", 4}},
    };
    for (const auto& altre : casi) {
        SCOPED_TRACE(altre.front().allegati);
        const QStringList mie = Scrivi("A", 3);
        std::vector<std::unique_ptr<vmxtest::Child>> figli;
        std::map<QString, QByteArray> loro; // file -> what its workstation wrote
        for (const Postazione& p : altre) {
            figli.push_back(std::make_unique<vmxtest::Child>(std::vector<std::string>{
                vmxtest::helper("allegati_helper"), dir_.path(), p.chi, std::to_string(p.allegati)}));
            vmxtest::Child& figlio = *figli.back();
            ASSERT_TRUE(figlio.started());
            for (int k = 1; k <= p.allegati; ++k) {
                const QString file = QFile::decodeName(QByteArray::fromStdString(figlio.readLine()));
                EXPECT_TRUE(file.startsWith(cartella_dati + QStringLiteral("Temp/"))) << file.toStdString();
                loro[file] = QByteArray(p.chi) + ' ' + QByteArray::number(k);
            }
            ASSERT_EQ(figlio.readLine(), "scritti");
            ASSERT_TRUE(figlio.stoppedOrEnded());
        }
        // Every workstation's files are its own: none has another's name.
        ASSERT_EQ(loro.size(), static_cast<size_t>(altre[0].allegati + altre[1].allegati));
        for (const QString& f : mie)
            EXPECT_EQ(loro.count(f), 0u) << f.toStdString();
        // What this one wrote is still there, as it wrote it.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Leggi(mie[k - 1]), "A " + QByteArray::number(k));
        // This workstation sends again while the others wait: its earlier
        // attachments go, the others' stay.
        const QStringList seconde = Scrivi("A2", 2);
        EXPECT_EQ(seconde, mie.mid(0, 2));
        EXPECT_FALSE(QFile::exists(mie[2]));
        for (const auto& [file, testo] : loro)
            EXPECT_EQ(Leggi(file), testo) << file.toStdString();
        // The others find their files as they wrote them, then end.
        for (auto& figlio : figli) {
            figlio->resume();
            EXPECT_EQ(figlio->readLine(), "intatti");
            EXPECT_EQ(figlio->wait(), 0);
        }
        // Their runs over, the next sending removes their folders only.
        Scrivi("A3", 1);
        for (const auto& [file, testo] : loro)
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path())) << file.toStdString();
        EXPECT_EQ(Leggi(Percorso_allegato(1)), "A3 1");
        EXPECT_EQ(QDir(cartella_dati + QStringLiteral("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }
}

} // namespace
} // namespace zp
