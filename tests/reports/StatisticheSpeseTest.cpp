// The expense statistics: which registrations count for which item, the
// to-date part, and the sheet with its order, total, shares and formats.
#include "reports/StatisticheSpese.h"
#include "reports/FixtureReport.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/records/DatiProgressivo.h"
#include "support/ClicFinestra.h"

#include <QProgressBar>
#include <QPointer>
#include <QPushButton>

using namespace zp;

namespace {

// The tests share one route: the archives are filled, Voci_statistica lists the items,
// Somma_spese_voci adds the registrations to them, and Carica_foglio_statistica_spese writes the
// sheet read back through F1Book1. The order matters, because the sums go into the list that the
// sheet is then loaded from. One test leaves the whole route to the window's button.
class StatisticheTest : public zp::test::FixtureReport {
protected:
    // Items of every kind and registrations of every kind.
    void MettiPeriodoStatistiche()
    {
        MettiVoce("Ascensore", 0);
        MettiVoce("Pulizia", 1);
        MettiVoce("Rimborso", 2);
        MettiVoce("Vuota", 0);
        MettiVoce("Zero", 0);
        MettiMovimento("20240110", "Pulizia gennaio", 1, 0, 100, "Pulizia");
        MettiMovimento("20240120", "Ascensore", 3, 0, 300, "Ascensore");
        MettiMovimento("20240401", "Pulizia aprile", 4, 0, 50.5, "Pulizia");  // after today
        MettiMovimento("20240115", "Incasso", 5, 200, 0, "Pulizia");
        MettiMovimento("20240116", "Uso fondo", 9, 0, 70, "Ascensore");
        MettiMovimento("20240117", "Credito", 1, 0, 30, "Rimborso");
        // No item has this name, so its 30 reaches no item's sum, yet the registration still takes
        // part in the count.
        MettiMovimento("20240118", "Voce cancellata", 1, 0, 30, "Cancellata");
        MettiMovimento("20240119", "Importo zero", 1, 0, 0, "Vuota");
        MettiMovimento("20240121", "Spesa", 1, 0, 25, "Zero");
        // Cancels the 25 above, so "Zero" has registrations but a sum of 0 and stays off the sheet
        // just like "Vuota", which has no amount at all.
        MettiMovimento("20240122", "Storno", 2, 0, -25, "Zero");
    }
};

} // namespace

TEST_F(StatisticheTest, OnlyExpenseRegistrationsWithAnAmountCountForTheirItem)
{
    MettiPeriodoStatistiche();
    std::vector<VoceStatistica> voci = Voci_statistica(false);
    ASSERT_EQ(voci.size(), 5u);
    int contate = 0;
    // The to-date sum runs up to 15 March: 300 + 100 + 30 = 430. The April 50,50 stays out of it
    // but is in the full sum of "Pulizia", 150,50. The callback runs once for each registration
    // counted.
    const double ad_oggi = Somma_spese_voci(voci, QStringLiteral("20240315"), [&] { ++contate; });
    const struct {
        const char* voce;
        double speso;
        double ad_oggi;
    } attesi[] = {
        {"Ascensore", 300, 300}, {"Pulizia", 150.5, 100}, {"Rimborso", 30, 30}, {"Vuota", 0, 0}, {"Zero", 0, 0},
    };
    for (std::size_t i = 0; i < voci.size(); ++i) {
        EXPECT_EQ(voci[i].voce, QLatin1String(attesi[i].voce));
        EXPECT_EQ(voci[i].speso, Currency(attesi[i].speso)) << attesi[i].voce;
        EXPECT_EQ(voci[i].speso_ad_oggi, Currency(attesi[i].ad_oggi)) << attesi[i].voce;
    }
    EXPECT_DOUBLE_EQ(ad_oggi, 430);
    // Every expense registration with an amount, matched or not.
    EXPECT_EQ(contate, 7);
    // With true the credit item "Rimborso" is left out, which takes the five items to four.
    EXPECT_EQ(Voci_statistica(true).size(), 4u);
}

TEST_F(StatisticheTest, SheetListsItemsLargestFirstWithTotalAndLiveShares)
{
    MettiPeriodoStatistiche();
    std::vector<VoceStatistica> voci = Voci_statistica(true);
    Somma_spese_voci(voci, QStringLiteral("20240315"));
    Carica_foglio_statistica_spese(voci);
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("Voce di spesa"));
    EXPECT_EQ(f.Testo(2, 2), QStringLiteral("Importo"));
    EXPECT_TRUE(f.Stile(2, 1).carattere.grassetto);
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Ascensore"));
    EXPECT_DOUBLE_EQ(f.Numero(3, 2), 300);
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Pulizia"));
    EXPECT_DOUBLE_EQ(f.Numero(4, 2), 150.5);
    EXPECT_EQ(f.Testo(5, 1), QString());
    // The total is on the row after the last item and uses the sums of the whole period: 300 +
    // 150,50, not the 100 to date of "Pulizia".
    EXPECT_DOUBLE_EQ(f.Numero(5, 2), 450.5);
    EXPECT_EQ(f.Stile(5, 2).alto.stile, 2);
    // The shares are formulas on the total's cell, here row 5, so they follow later changes to the
    // amounts. The total row itself has none.
    EXPECT_EQ(f.Formula(3, 3).toLower(), QStringLiteral("b3/b5"));
    EXPECT_EQ(f.Formula(4, 3).toLower(), QStringLiteral("b4/b5"));
    EXPECT_NEAR(f.Numero(3, 3), 300 / 450.5, 1e-9);
    EXPECT_EQ(f.Stile(3, 3).formato, QStringLiteral("##0,0%"));
    EXPECT_EQ(f.Formula(5, 3), QString());
    EXPECT_EQ(f.Stile(6, 2).formato, QStringLiteral("#.##0,00"));
    EXPECT_EQ(f.RigaAttiva(), 1);
}

TEST_F(StatisticheTest, WithoutExpensesTheSheetHoldsTheHeaderAndAZeroTotal)
{
    MettiVoce("Ascensore", 0);
    MettiMovimento("20240115", "Incasso", 5, 200, 0, "Ascensore");
    std::vector<VoceStatistica> voci = Voci_statistica(true);
    Somma_spese_voci(voci, QStringLiteral("20240315"));
    Carica_foglio_statistica_spese(voci);
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(3, 1), QString());
    // With no item listed the total moves up to row 3. It must be a number cell holding 0, not an
    // empty one, and no share formula may divide by it.
    EXPECT_EQ(f.Contenuto(3, 2), FoglioContenuto::Numero);
    EXPECT_DOUBLE_EQ(f.Numero(3, 2), 0);
    EXPECT_EQ(f.Formula(3, 3), QString());
}

TEST_F(StatisticheTest, WindowFillsTheSheetAndCloses)
{
    MettiPeriodoStatistiche();
    QPointer<STAT1> w = new STAT1;
    w->setAttribute(Qt::WA_DeleteOnClose);
    test::MostraPerClic(w);
    test::Clicca(w->findChild<QPushButton*>(QStringLiteral("command1")));
    // Deletion on close is only posted as an event. It is delivered by hand here, as no event loop
    // is running, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(F1Book1().Testo(3, 1), QStringLiteral("Ascensore"));
    // A null override cursor means that any cursor set during the work has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
