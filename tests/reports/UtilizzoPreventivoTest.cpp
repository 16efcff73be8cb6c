// Budget against actual expenses: days of the period, budget to date and
// percentages with their empty cells, the listed rows, the sheet in both
// views and the printed lines with their paging.
#include "reports/UtilizzoPreventivo.h"
#include "reports/FixtureReport.h"

#include "output/FoglioServizio.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "storage/Oggi.h"
#include "support/ClicFinestra.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace zp;

namespace {

// Budget lines and expenses are joined by item name in a TabellaUtilizzo, which then feeds either
// the sheet or the print. The list of items comes first, then the budget sums and the expense
// sums, and output last, since each step fills fields that the next one reads. The small functions
// for days, ratios and line layout are tested alone, and the larger tests reuse them to build
// their expected values. Today's date is fixed so that the split between "to date" and "after
// today" does not move.
class UtilizzoTest : public zp::test::FixtureReport {
protected:
    void SetUp() override
    {
        FixtureReport::SetUp();
        ImpostaOggi(QDate(2024, 3, 15));
    }
    void TearDown() override
    {
        // The null date takes away the fixed day, so that it does not carry over into tests of
        // other fixtures.
        ImpostaOggi(QDate());
        FixtureReport::TearDown();
    }

    // The key identifies the budget line, not the item: several lines may name the same item, and
    // their amounts add up.
    static void MettiRigaPreventivo(const QString& chiave, const std::string& voce, double importo)
    {
        DatiRigaPreventivo r;
        r.voce_spesa = voce;
        r.importo = importo;
        Metti("bp", chiave, r);
    }

    // Items in two categories and one outside them, budget lines and
    // registrations before and after today.
    void MettiPeriodoUtilizzo()
    {
        // The numbers leave gaps on purpose: the category sheet must show the three named groups
        // one after the other, with nothing for the unnamed places between them.
        rec_param.categorie_spese[1] = "Generali";
        rec_param.categorie_spese[3] = "Ascensore";
        rec_param.categorie_spese[5] = "Vuota";
        MettiVoce("Luce", 0, "Generali");
        MettiVoce("Manutenzione", 0, "Ascensore");
        MettiVoce("Pulizia", 1, "Generali");
        MettiVoce("Rimborso", 2, "Generali");
        // "Altro" is not among the configured categories, so this item appears in no group and
        // counts in the grand total alone.
        MettiVoce("Senza", 0, "Altro");
        // Has neither budget nor expenses, and for that reason gets no row in any view.
        MettiVoce("Niente", 0, "Generali");
        MettiRigaPreventivo(QStringLiteral("1"), "Luce", 1000);
        MettiRigaPreventivo(QStringLiteral("2"), "Luce", 200);
        MettiRigaPreventivo(QStringLiteral("3"), "Rimborso", 50);
        MettiRigaPreventivo(QStringLiteral("4"), "Senza", 10);
        // The budget of an item that does not exist: its 99 must not reach any total, which stays
        // at 1200 + 50 + 10 = 1260.
        MettiRigaPreventivo(QStringLiteral("5"), "Cancellata", 99);
        MettiMovimento("20240110", "Luce", 1, 0, 300, "Luce");
        // Splits the two measures for "Luce": 400 spent in the whole period, 300 up to today.
        MettiMovimento("20240510", "Luce", 1, 0, 100, "Luce");  // after today
        MettiMovimento("20240201", "Pulizia", 3, 0, 80, "Pulizia");
        MettiMovimento("20240202", "Incasso", 5, 500, 0, "Luce");
    }
};

} // namespace

TEST_F(UtilizzoTest, DaysBudgetToDateAndPercentages)
{
    // Days are plain date differences, so the first day counts as 0: from 1 January to 15 March
    // 2024 is 31 + 29 + 14 = 74. The leap year gives 365, not 366. Days outside the period are not
    // clamped, so the budget to date can exceed the whole budget or turn negative.
    const struct {
        const char* caso;
        const char* oggi;
        int gestione;
        int trascorsi;
        std::optional<double> ad_oggi;  // of a budget of 364
    } casi[] = {
        {"start day", "01/01/2024", 365, 0, 0.0},
        {"mid period", "15/03/2024", 365, 74, 364.0 / 365 * 74},
        {"last day", "31/12/2024", 365, 365, 364.0},
        {"after the end", "10/01/2025", 365, 375, 364.0 / 365 * 375},
        {"before the start", "31/12/2023", 365, -1, -364.0 / 365},
    };
    for (const auto& c : casi) {
        const GiorniUtilizzo g = Giorni_utilizzo(QStringLiteral("20240101"), QStringLiteral("20241231"),
                                                 QLatin1String(c.oggi));
        EXPECT_EQ(g.giorni_gestione, c.gestione) << c.caso;
        EXPECT_EQ(g.giorni_trascorsi, c.trascorsi) << c.caso;
        // Checked with ASSERT because the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(Preventivo_ad_oggi(364, g).has_value()) << c.caso;
        EXPECT_NEAR(*Preventivo_ad_oggi(364, g), *c.ad_oggi, 1e-9) << c.caso;
    }
    // A common year from 1 January to 31 December.
    EXPECT_EQ(Giorni_utilizzo(QStringLiteral("20230101"), QStringLiteral("20231231"), QStringLiteral("01/01/2023"))
                  .giorni_gestione,
              364);
    // A period starting and ending on the same day has no budget to date.
    const GiorniUtilizzo nullo =
        Giorni_utilizzo(QStringLiteral("20240101"), QStringLiteral("20240101"), QStringLiteral("15/03/2024"));
    // The period has 0 days, so the daily share would divide by zero. The missing value passes on
    // through Rapporto_utilizzo, which gives no ratio for a missing budget or for a budget of 0.
    EXPECT_FALSE(Preventivo_ad_oggi(100, nullo).has_value());
    EXPECT_FALSE(Rapporto_utilizzo(5, Preventivo_ad_oggi(100, nullo)).has_value());
    EXPECT_FALSE(Rapporto_utilizzo(5, 0.0).has_value());
    EXPECT_DOUBLE_EQ(*Rapporto_utilizzo(50, 200.0), 0.25);
}

TEST_F(UtilizzoTest, PrintedLineKeepsEveryFigureWhole)
{
    // A line is 32 columns of description and three figures of 12, the last being budget less
    // expenses. Only the description is cut. "12.000.000,00" has 13 characters, so it overruns its
    // column and pushes the rest to the right instead of losing a digit.
    const struct {
        const char* caso;
        QString descrizione;
        double preventivo, speso;
        QString riga;
    } casi[] = {
        {"plain", QStringLiteral("Luce"), 1200, 400,
         QStringLiteral("Luce").leftJustified(32) + QStringLiteral("1.200,00").rightJustified(12)
             + QStringLiteral("400,00").rightJustified(12) + QStringLiteral("800,00").rightJustified(12)},
        {"long description cut to 32", QString(40, u'd'), 0, 80,
         QString(32, u'd') + QStringLiteral("0,00").rightJustified(12) + QStringLiteral("80,00").rightJustified(12)
             + QStringLiteral("-80,00").rightJustified(12)},
        {"ten millions and more printed whole", QStringLiteral("Lavori"), 12000000, 0,
         QStringLiteral("Lavori").leftJustified(32) + QStringLiteral("12.000.000,00") + QStringLiteral("0,00").rightJustified(12)
             + QStringLiteral("12.000.000,00")},
    };
    for (const auto& c : casi) {
        gestione_euro = 0;  // two decimals whatever the currency
        EXPECT_EQ(Riga_utilizzo(c.descrizione, Currency(c.preventivo), Currency(c.speso)), c.riga) << c.caso;
    }
    EXPECT_EQ(Intestazione_utilizzo(), QStringLiteral("Voce di spesa                   Preventivo  Consuntivo  Differenza"));
    // The rule is as wide as a line whose figures all fit: 32 + 3 * 12 = 68.
    EXPECT_EQ(Trattini_utilizzo().size(), 68);
}

TEST_F(UtilizzoTest, GeneralSheetRowsAndTotals)
{
    MettiPeriodoUtilizzo();
    STAT2 w;
    test::MostraPerClic(&w);
    test::Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check3")));
    test::Clicca(w.findChild<QPushButton*>(QStringLiteral("command1")));
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(2, 6), QStringLiteral("% utilizzo relativa"));
    // The days are worked out again from the same period and date, so the expected values of
    // column 6 follow the fixture's period rather than a fixed number.
    const GiorniUtilizzo g = Giorni_utilizzo(inizio_gestione, fine_gestione, data_oggi);
    // Luce, Pulizia (no budget), Rimborso (credit item with a budget), Senza.
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Luce"));
    // Two budget lines, 1000 + 200. Column 5 compares all 400 spent with it, while column 6
    // compares the 300 spent to date with the budget to date.
    EXPECT_DOUBLE_EQ(f.Numero(3, 2), 1200);
    EXPECT_DOUBLE_EQ(f.Numero(3, 3), 400);
    EXPECT_DOUBLE_EQ(f.Numero(3, 4), 800);
    EXPECT_DOUBLE_EQ(f.Numero(3, 5), 400.0 / 1200);
    EXPECT_NEAR(f.Numero(3, 6), 300 / *Preventivo_ad_oggi(1200, g), 1e-12);
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Pulizia"));
    EXPECT_DOUBLE_EQ(f.Numero(4, 4), -80);
    // Without a budget there is no ratio, so both percentage cells stay empty rather than showing
    // 0. "Rimborso" below has a budget and no expenses, and there the ratio is a real 0.
    EXPECT_EQ(f.Contenuto(4, 5), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Contenuto(4, 6), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Rimborso"));
    EXPECT_DOUBLE_EQ(f.Numero(5, 5), 0);
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Senza"));
    EXPECT_EQ(f.Testo(7, 1), QString());
    // Row 7 stays blank between the last item and the total.
    EXPECT_EQ(f.Testo(8, 1), QStringLiteral("Totale generale"));
    EXPECT_DOUBLE_EQ(f.Numero(8, 2), 1260);
    EXPECT_DOUBLE_EQ(f.Numero(8, 3), 480);
    // The total percentage is taken from the sums, (300 + 80) over the budget to date of 1260, and
    // is not an average of the rows.
    EXPECT_NEAR(f.Numero(8, 6), 380 / *Preventivo_ad_oggi(1260, g), 1e-12);
    EXPECT_EQ(f.Stile(8, 2).alto.stile, 2);
    EXPECT_EQ(f.Stile(8, 6).alto.stile, 2);
    EXPECT_EQ(f.Stile(8, 1).alto.stile, 0);
    // The number formats go on below the total in row 8.
    EXPECT_EQ(f.Stile(9, 5).formato, QStringLiteral("##0%"));
    EXPECT_EQ(f.Stile(9, 4).formato, QStringLiteral("#.##0,00"));
}

TEST_F(UtilizzoTest, CategorySheetGroupsRowsUnderConfiguredCategories)
{
    MettiPeriodoUtilizzo();
    TabellaUtilizzo t;
    t.giorni = Giorni_utilizzo(inizio_gestione, fine_gestione, data_oggi);
    t.voci = Voci_statistica(false);
    Somma_preventivo_voci(t.voci);
    // The items keep their own sums to date, but the table also needs the overall one, here 300 +
    // 80 = 380, so the returned value must be stored before the sheet is loaded.
    t.totale_speso_ad_oggi = Somma_spese_voci(t.voci, QStringLiteral("20240315"));
    Carica_foglio_utilizzo(t, true);
    const FoglioModello& f = F1Book1();
    // Starts at row 3. Each group takes a blank row, its name, its items and a subtotal without a
    // label, so the subtotals fall on rows 8, 11 and 14 and the grand total on row 16.
    // "Manutenzione" has no figures, which leaves "Ascensore" without items.
    const QStringList colonna1 = {QString(), "Generali", "Luce", "Pulizia", "Rimborso", QString(), QString(),
                                  "Ascensore", QString(), QString(), "Vuota", QString(), QString(), "Totale generale"};
    for (int i = 0; i < colonna1.size(); ++i)
        EXPECT_EQ(f.Testo(3 + i, 1), colonna1[i]) << "row " << 3 + i;
    // Subtotal of "Generali" below its rows; the empty categories give zeros
    // and no percentage.
    EXPECT_DOUBLE_EQ(f.Numero(8, 2), 1250);
    EXPECT_DOUBLE_EQ(f.Numero(8, 3), 480);
    // A subtotal has no percentage against the budget to date, even where its budget is not zero,
    // as with the 1250 here.
    EXPECT_EQ(f.Contenuto(8, 6), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Stile(8, 2).alto.stile, 2);
    EXPECT_DOUBLE_EQ(f.Numero(11, 2), 0);
    EXPECT_EQ(f.Contenuto(11, 5), FoglioContenuto::Vuota);
    // "Senza" is in no group but in the grand total.
    EXPECT_DOUBLE_EQ(f.Numero(16, 2), 1260);
}

TEST_F(UtilizzoTest, PrintedCategoriesAndPaging)
{
    MettiPeriodoUtilizzo();
    TabellaUtilizzo t;
    t.voci = Voci_statistica(false);
    Somma_preventivo_voci(t.voci);
    Somma_spese_voci(t.voci, QStringLiteral("20240315"));
    rec_param.intestazione_stampe = 0;
    // Eight lines that open every page, blank ones included. Page sizes below are worked out from
    // this count.
    const QStringList testata = {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"),
                                 QString(), Titolo_utilizzo(), QString(), Intestazione_utilizzo(), QString()};
    {
        righe_pagina = 60;
        // Must exist before the print starts in order to record it. Each block has its own, so
        // conta() begins again from zero.
        test::StampeRegistrate stampe;
        Stampa_utilizzo(t, true, false);
        ASSERT_EQ(stampe.conta(), 1);
        QStringList attese = testata;
        attese << QString() << QStringLiteral("Generali")
               << Riga_utilizzo(QStringLiteral("Luce"), Currency(1200), Currency(400))
               << Riga_utilizzo(QStringLiteral("Pulizia"), Currency(0), Currency(80))
               << Riga_utilizzo(QStringLiteral("Rimborso"), Currency(50), Currency(0)) << Trattini_utilizzo()
               << Riga_utilizzo(QString(), Currency(1250), Currency(480)) << QString() << QStringLiteral("Ascensore")
               << Trattini_utilizzo() << Riga_utilizzo(QString(), Currency(0), Currency(0)) << QString()
               << QStringLiteral("Vuota") << Trattini_utilizzo() << Riga_utilizzo(QString(), Currency(0), Currency(0))
               << QString() << Trattini_utilizzo()
               << Riga_utilizzo(QStringLiteral("Totale generale"), Currency(1260), Currency(480));
        EXPECT_EQ(stampe.ultima().pagine.at(0).righe(), attese);
    }
    {
        // 10 lines after the first heading: the second row passes 11.
        righe_pagina = 11;
        test::StampeRegistrate stampe;
        Stampa_utilizzo(t, false, false);
        ASSERT_EQ(stampe.conta(), 1);
        const auto& pagine = stampe.ultima().pagine;
        ASSERT_EQ(pagine.size(), 2u);
        EXPECT_EQ(pagine[0].righe().size(), testata.size() + 2);
        // The second page holds 13 lines, more than the 11 set: the break comes between items, and
        // the blank line, the rule and the total stay with the last ones instead of opening a
        // third page.
        QStringList seconda = testata;
        seconda << Riga_utilizzo(QStringLiteral("Rimborso"), Currency(50), Currency(0))
                << Riga_utilizzo(QStringLiteral("Senza"), Currency(10), Currency(0)) << QString() << Trattini_utilizzo()
                << Riga_utilizzo(QStringLiteral("Totale generale"), Currency(1260), Currency(480));
        EXPECT_EQ(pagine[1].righe(), seconda);
    }
}
