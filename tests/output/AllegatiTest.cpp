// The attachments of the e-mails to a list of persons: their names and the
// deletion of those of earlier runs.
#include "output/Allegati.h"

#include "storage/QRB1.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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
    const QString temp = cartella_dati + QStringLiteral("Temp/");
    EXPECT_EQ(Percorso_allegato(1), temp + QStringLiteral("allegato 1.pdf"));
    EXPECT_EQ(Percorso_allegato(12), temp + QStringLiteral("allegato 12.pdf"));
    EXPECT_EQ(Percorso_allegato(2000), temp + QStringLiteral("allegato 2000.pdf"));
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

} // namespace
} // namespace zp
