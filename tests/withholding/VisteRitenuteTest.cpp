// The views of the registrations and their copies into the sheet.
#include "FixtureRitenute.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "withholding/VISRA.h"
#include "withholding/VISRAK.h"

#include "support/ClicFinestra.h"

#include <QComboBox>
#include <QLabel>

namespace zp::test {
namespace {

class VisteRitenute : public RitenuteTest {
protected:
    void TearDown() override
    {
        Scarica_foglio();
        RitenuteTest::TearDown();
    }
    void Registrazioni()
    {
        Fornitore("00001", "Studio Rossi");
        RAK("00000001", "00001", "20240101", "L", 1000, 1000, 200);
        RAK("00000002", "00001", "20240115", "L1", 500, 500, 100.005);
        RAK("00000003", "00009", "20240131", "A", 300, 300, 60);
        RAK("00000004", "00001", "20240201", "L", 50, 50, 10);
        RAK("00000005", "00001", "20231231", "L", 70, 70, 14);
    }
};

QStringList Riga(const GrigliaRitenute* g, int r)
{
    QStringList celle;
    for (int c = 0; c < g->columnCount(); ++c)
        celle << g->Testo(r, c);
    return celle;
}

TEST_F(VisteRitenute, VisrakListsTheRangeBothEndsIncludedWithTheCausaleFilter)
{
    Registrazioni();
    VISRAK w;
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w.Label3->text(), QString());
    ASSERT_EQ(w.Combo801->count(), 28);
    EXPECT_EQ(w.Combo801->itemText(0), QStringLiteral(" "));
    MostraPerClic(&w);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1);

    // The end date never typed (the focus still in the start date) is
    // refused and the focus goes to it; leaving it puts today's date.
    Clicca(w.Command2);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    ASSERT_EQ(QApplication::focusWidget(), w.Text2);
    QTest::keyClick(w.Text2, Qt::Key_Tab);
    EXPECT_EQ(w.Text2->Testo(), QStringLiteral("15/03/2024"));

    DigitaData(w.Text2, QStringLiteral("31012024"));
    Clicca(w.Command2);
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    EXPECT_EQ(Riga(w.Grid1, 0), (QStringList{"01/01/2024", "Studio Rossi", "L", "1.000,00", "0,00", "0,00", "",
                                             "1.000,00", "200,00"}));
    EXPECT_EQ(Riga(w.Grid1, 1)[2], QStringLiteral("L1"));
    EXPECT_EQ(Riga(w.Grid1, 2)[0], QStringLiteral("31/01/2024"));
    EXPECT_EQ(Riga(w.Grid1, 2)[1], QString()); // supplier no longer in ff
    EXPECT_EQ(w.Label3->text(), QStringLiteral("360,01"));

    // "L" is not "L1"; the total follows the filter.
    ScegliDallElenco(w.Combo801, w.Combo801->itemText(w.Combo801->findText(QStringLiteral("L "), Qt::MatchStartsWith)));
    Clicca(w.Command2);
    ASSERT_EQ(w.Grid1->rowCount(), 1);
    EXPECT_EQ(Riga(w.Grid1, 0)[0], QStringLiteral("01/01/2024"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("200,00"));

    // A start after the end: no rows and a total of zero.
    ScegliDallElenco(w.Combo801, QStringLiteral(" "));
    DigitaData(w.Text1, QStringLiteral("01022024"));
    Clicca(w.Command2);
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    EXPECT_EQ(w.Label3->text(), QStringLiteral("0,00"));
}

TEST_F(VisteRitenute, VisrakCopiesTextsAndAmountsAsNumbers)
{
    Registrazioni();
    VISRAK w;
    MostraPerClic(&w);
    // Only the headings.
    Clicca(w.Command1);
    EXPECT_EQ(F1Book1().Testo(1, 9), QStringLiteral("Ritenuta acconto"));
    EXPECT_EQ(F1Book1().Contenuto(2, 1), FoglioContenuto::Vuota);

    MostraPerClic(&w); // back from the sheet to the window
    DigitaData(w.Text2, QStringLiteral("31012024"));
    Clicca(w.Command2);
    Clicca(w.Command1);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 4), QStringLiteral("Lordo corrisp."));
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("01/01/2024"));
    EXPECT_EQ(f.Testo(2, 3), QStringLiteral("L"));
    EXPECT_EQ(f.Numero(2, 4), 1000.0);
    EXPECT_EQ(f.Numero(3, 9), 100.01); // the figure shown
    EXPECT_EQ(f.Contenuto(2, 3), FoglioContenuto::Testo);
    EXPECT_EQ(f.Stile(2, 4).formato, QStringLiteral("#.##0,00"));
    EXPECT_EQ(f.Stile(5, 9).formato, QStringLiteral("#.##0,00")); // one row below the last
    EXPECT_EQ(f.Contenuto(4, 1), FoglioContenuto::Testo);
    EXPECT_EQ(f.Contenuto(5, 1), FoglioContenuto::Vuota);
}

TEST_F(VisteRitenute, VisraFollowsThePeriodsCurrencyAndCopiesTexts)
{
    Fornitore("00001", "Studio Rossi");
    RA("00000001", "00001", "20240105", 0, 20, 0, 500, "Rimborso");
    RA("00000002", "00001", "20240110", 12347, 20, 2469, 0, "Progetto");
    RA("00000003", "00001", "20231231", 100, 20, 20);
    gestione_euro = 0;
    {
        VISRA w;
        EXPECT_EQ(w.Grid1->rowCount(), 0);
        MostraPerClic(&w);
        // The start date shown left with Tab.
        utente::Clic(w.Text1);
        QTest::keyClick(w.Text1, Qt::Key_Tab);
        ASSERT_EQ(w.Grid1->rowCount(), 2);
        EXPECT_EQ(Riga(w.Grid1, 0), (QStringList{"05/01/2024", "Studio Rossi", "", "20,00", "0", "500", "500",
                                                 "Rimborso"}));
        EXPECT_EQ(Riga(w.Grid1, 1)[2], QStringLiteral("12.347"));
        EXPECT_EQ(w.Label3->text(), QStringLiteral("2.469"));
        Clicca(w.Command1);
        FoglioModello& f = F1Book1();
        EXPECT_EQ(f.Testo(1, 3), QStringLiteral("Imp. soggetto"));
        EXPECT_EQ(f.Testo(3, 3), QStringLiteral("12.347"));
        EXPECT_EQ(f.Contenuto(3, 3), FoglioContenuto::Testo); // a text, not a number

        // A start after the last registration: an empty list, the digit 0.
        MostraPerClic(&w); // back from the sheet to the window
        DigitaData(w.Text1, QStringLiteral("01012025"));
        QTest::keyClick(w.Text1, Qt::Key_Tab);
        EXPECT_EQ(w.Grid1->rowCount(), 0);
        EXPECT_EQ(w.Label3->text(), QStringLiteral("0"));
    }
    gestione_euro = 1;
    VISRA w;
    MostraPerClic(&w);
    DigitaData(w.Text1, QStringLiteral("31122023"));
    QTest::keyClick(w.Text1, Qt::Key_Tab);
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    EXPECT_EQ(Riga(w.Grid1, 1)[2], QStringLiteral("0,00"));
    EXPECT_EQ(Riga(w.Grid1, 2)[6], QStringLiteral("9.878,00"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("2.489,00"));
}

} // namespace
} // namespace zp::test
