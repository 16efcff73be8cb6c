#include <gtest/gtest.h>

#include "platform/StampaDisegno.h"
#include "platform/Stampanti.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Puts the layer back on the real printers and fonts after each test.
class Stampanti : public ::testing::Test {
protected:
    void TearDown() override
    {
        zp::Imposta_stampanti_di_prova(std::nullopt);
        zp::Imposta_caratteri_di_prova(std::nullopt);
    }
};

TEST_F(Stampanti, TheVirtualPdfPrinterIsAlwaysOffered)
{
    const QStringList elenco = zp::Elenco_stampanti();
    ASSERT_FALSE(elenco.isEmpty());
    EXPECT_EQ(elenco.last(), zp::kStampantePdf);
    EXPECT_EQ(elenco.count(zp::kStampantePdf), 1);
    EXPECT_FALSE(zp::Stampante_predefinita().isEmpty());
    EXPECT_TRUE(zp::Elenco_caratteri_stampante().has_value());
}

TEST_F(Stampanti, WithoutAnyPrinterThereAreNoFontsToAsk)
{
    zp::Imposta_stampanti_di_prova(QStringList());
    EXPECT_TRUE(zp::Elenco_stampanti().isEmpty());
    EXPECT_TRUE(zp::Stampante_predefinita().isEmpty());
    EXPECT_FALSE(zp::Elenco_caratteri_stampante().has_value());

    bool scritto = false;
    const auto scrivi = [&scritto](QIODevice&, int) { return scritto = true; };
    QString errore;
    EXPECT_EQ(zp::Stampa_pdf(scrivi, zp::kStampantePdf, 1, QStringLiteral("/tmp/x.pdf"), &errore),
              zp::EsitoStampa::Fallito);
    EXPECT_FALSE(scritto);
}

TEST_F(Stampanti, WindowsFontNamesAreOfferedThroughTheirMetricCompatibleFonts)
{
    // The Liberation fonts stand for the Windows fonts that print forms and
    // spreadsheets name.
    EXPECT_EQ(zp::Carattere_effettivo(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(zp::Carattere_effettivo(QStringLiteral("ARIAL")), QStringLiteral("Liberation Sans"));

    const auto caratteri = zp::Elenco_caratteri_stampante();
    ASSERT_TRUE(caratteri.has_value());
    EXPECT_TRUE(caratteri->contains(QStringLiteral("Courier New")));
    EXPECT_TRUE(caratteri->contains(QStringLiteral("Arial")));
    EXPECT_TRUE(caratteri->contains(QStringLiteral("Liberation Mono")));
    // The names are exact: letter case is not folded.
    EXPECT_FALSE(caratteri->contains(QStringLiteral("courier new")));
    // A font the system does not have is not offered under its own name.
    EXPECT_FALSE(caratteri->contains(QStringLiteral("Wingdings")));
}

// The question about one font answers as the whole list does, on the real
// font system and on a test list.
TEST_F(Stampanti, OneFontIsFoundExactlyWhenTheListHasIt)
{
    const QStringList nomi{QStringLiteral("Courier New"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                           QStringLiteral("Liberation Mono"), QStringLiteral("courier new"), QStringLiteral("Wingdings"),
                           QStringLiteral("Verdana"), QString()};
    for (const bool prova : {false, true}) {
        if (prova)
            zp::Imposta_caratteri_di_prova(QStringList{QStringLiteral("Verdana"), QStringLiteral("Arial")});
        const auto caratteri = zp::Elenco_caratteri_stampante();
        ASSERT_TRUE(caratteri.has_value());
        for (const QString& nome : nomi)
            EXPECT_EQ(zp::Carattere_stampante(nome), caratteri->contains(nome)) << prova << " " << nome.toStdString();
    }
    EXPECT_FALSE(zp::Carattere_stampante(QStringLiteral("Courier New"))); // not on the test list
    EXPECT_TRUE(zp::Stampante_collegata());
    zp::Imposta_stampanti_di_prova(QStringList());
    EXPECT_FALSE(zp::Stampante_collegata());
}

// What a window draws itself goes to the virtual printer's file, the copies
// asked one after the other; without a file nothing is written.
TEST_F(Stampanti, TheVirtualPrinterWritesAPdfFile)
{
    zp::test::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("prova.pdf");
    int copie_scritte = 0;
    const auto scrivi = [&copie_scritte](QIODevice& destinazione, int copie) {
        copie_scritte = copie;
        QPdfWriter pdf(&destinazione);
        QPainter p(&pdf);
        for (int k = 0; k < copie; ++k) {
            if (k > 0)
                pdf.newPage();
            p.setFont(QFont(QStringLiteral("Courier New"), 10));
            p.drawText(100, 100, QStringLiteral("Riga di prova"));
        }
        return p.end();
    };
    EXPECT_EQ(zp::Stampa_pdf(scrivi, zp::kStampantePdf, 2, QString()), zp::EsitoStampa::Annullato);
    EXPECT_EQ(copie_scritte, 0);
    EXPECT_EQ(zp::Stampa_pdf(scrivi, zp::kStampantePdf, 2, file), zp::EsitoStampa::Stampato);
    EXPECT_EQ(copie_scritte, 2);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(Stampanti, TheTestListsReplaceTheSystemOnes)
{
    zp::Imposta_stampanti_di_prova(QStringList{QStringLiteral("Ufficio"), zp::kStampantePdf});
    zp::Imposta_caratteri_di_prova(QStringList{QStringLiteral("Verdana")});
    EXPECT_EQ(zp::Elenco_stampanti(), (QStringList{QStringLiteral("Ufficio"), zp::kStampantePdf}));
    EXPECT_EQ(zp::Stampante_predefinita(), QStringLiteral("Ufficio"));
    EXPECT_EQ(zp::Elenco_caratteri_stampante(), QStringList{QStringLiteral("Verdana")});
}

} // namespace
