/*
 * Fills the treasury archives, opens a movement window on them and compares what it shows with
 * literal texts, so that content, order and number format are all checked together. A test writes
 * its accounts, funds or rows first, because the windows are compared with what was stored before
 * they opened; one test stores rows afterwards and makes the window read again with a double
 * click. gestione_euro is shared state, set before a window is built wherever a test chooses
 * between whole amounts and two decimals. Grids are read back through Celle, the list of the fund
 * window line by line.
 */
#include "FixtureTesoreria.h"

#include "treasury/Tesoreria.h"
#include "treasury/VISMOVCA.h"
#include "treasury/VISMOVCC.h"
#include "treasury/VISMOVFO.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QTest>

namespace zp::test {
namespace {

using VisteMovimentiTest = TesoreriaTest;

// The cells of the grid, row by row.
std::vector<std::vector<QString>> Celle(const GrigliaSaldi* g)
{
    std::vector<std::vector<QString>> celle;
    for (int r = 0; r < g->rowCount(); ++r) {
        std::vector<QString> riga;
        // Five columns: date, description, the two amounts and the running balance. A grid with no
        // rows gives an empty vector.
        for (int c = 0; c < 5; ++c)
            riga.push_back(g->Testo(r, c));
        celle.push_back(riga);
    }
    return celle;
}

using RigheGriglia = std::vector<std::vector<QString>>;

// Writes the previous cash balance as record "1" of the "cas" archive and closes it again. The
// window must be built after this call to show the value. A failed ASSERT leaves this helper, not
// the test that called it.
void SetCassa(double precedente)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("cas")), h), 0);
    DatiCassa c;
    c.saldo_precedente = precedente;
    Scrivi(h, QStringLiteral("1"), c, 0);
    ChiudiArchivio(h);
}

// A double click in the middle of the grid's cells.
void DoppioClicGriglia(GrigliaSaldi* griglia)
{
    // The centre of the viewport need not lie on a cell: with an empty grid the double click falls
    // on blank ground and must still be noticed.
    const QPoint punto = griglia->viewport()->rect().center();
    // The events come in the order a hand makes them: press and release, the double click, then
    // its closing release.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseRelease(griglia->viewport(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
}

TEST_F(VisteMovimentiTest, VismovccMostraSoloIlContoSceltoColSaldoProgressivo)
{
    gestione_euro = 0;
    // Of the three accounts, one has an opening balance and rows, one has a row but no opening
    // balance, and one has neither.
    Conto(QStringLiteral("00051"), "Banca uno", 2000);
    Conto(QStringLiteral("00052"), "Cassa contante");
    Conto(QStringLiteral("00053"), "Vuoto");
    RigaConto(QStringLiteral("00000001"), "00051", "20240110", "Versamento", 500, 0);
    RigaConto(QStringLiteral("00000002"), "00051", "20240120", "Prelievo", 0, 300);
    RigaConto(QStringLiteral("00000003"), "00052", "20240105", "Spesa in contanti", 0, 40);
    // Same date as the account row above but another text and amount, so reading the wrong archive
    // would show 99 instead of 40.
    RigaCassa(QStringLiteral("00000001"), "20240105", "Giornale di cassa", 0, 99);
    VISMOVCC w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.Combo1->currentIndex(), -1);
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    EXPECT_EQ(w.Grid1->horizontalHeaderItem(4)->text(), QStringLiteral("Saldo"));

    ScegliDallElenco(w.Combo1, QStringLiteral("Banca uno"));
    // The opening balance becomes a first row dated on the period's first day, and the balance
    // runs on from it: 2000 + 500 = 2500, then 2500 - 300 = 2200.
    EXPECT_EQ(Celle(w.Grid1), (RigheGriglia{
                                  {"01/01/2024", "Saldo precedente gestione", "2.000", "", "2.000"},
                                  {"10/01/2024", "Versamento", "500", "", "2.500"},
                                  {"20/01/2024", "Prelievo", "", "300", "2.200"},
                              }));

    // The cash account shows its own account rows, not the cash journal.
    ScegliDallElenco(w.Combo1, QStringLiteral("Cassa contante"));
    // Without an opening balance there is no opening row, and the balance starts from zero: 0 - 40
    // = -40.
    EXPECT_EQ(Celle(w.Grid1), (RigheGriglia{{"05/01/2024", "Spesa in contanti", "", "40", "-40"}}));

    // An account with nothing to show must also clear the rows left by the account chosen before.
    ScegliDallElenco(w.Combo1, QStringLiteral("Vuoto"));
    EXPECT_EQ(w.Grid1->rowCount(), 0);
}

// The movements take no typing: Tab goes from the grid to the next control
// at once, from any cell, Shift+Tab to the one before; the arrows still
// move among the rows. The account is chosen by typing its first letter.
TEST_F(VisteMovimentiTest, VismovccGivesTabFromItsGridToTheNextControlAtOnce)
{
    Conto(QStringLiteral("00051"), "Banca uno", 2000);
    Conto(QStringLiteral("00052"), "Conto postale");
    RigaConto(QStringLiteral("00000001"), "00051", "20240110", "Versamento", 500, 0);
    RigaConto(QStringLiteral("00000002"), "00051", "20240120", "Prelievo", 0, 300);
    VISMOVCC w;
    MostraAttiva(&w);
    w.Combo1->setFocus(Qt::TabFocusReason);
    utente::Digita(QStringLiteral("B"));
    // An assertion that stops the test, since without a chosen account there are no cells to leave
    // with Tab.
    ASSERT_EQ(w.Combo1->currentText(), QStringLiteral("Banca uno"));
    // (The movements shown, the grid takes the focus.)
    EXPECT_EQ(QApplication::focusWidget(), w.Grid1);
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    // A corner cell and one in the middle, because a grid that walks its cells with Tab would keep
    // the focus in both.
    for (const auto& [riga, colonna] : {std::pair{0, 0}, std::pair{1, 2}}) {
        w.Grid1->setFocus(Qt::TabFocusReason);
        w.Grid1->setCurrentCell(riga, colonna);
        utente::Premi(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), w.Grid1);
        // The focus must stay within the window; having no focus widget at all would fail here
        // too.
        EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
        // The Tab above took the focus away, so the grid and its cell are set again before trying
        // the other direction.
        w.Grid1->setFocus(Qt::TabFocusReason);
        w.Grid1->setCurrentCell(riga, colonna);
        utente::Premi(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), w.Grid1);
    }
    w.Grid1->setFocus(Qt::TabFocusReason);
    w.Grid1->setCurrentCell(0, 1);
    utente::Premi(Qt::Key_Down);
    EXPECT_EQ(w.Grid1->currentRow(), 1);
}

// The views open on their list, as they are made and shown at once: the
// first letter typed chooses the account (the fund) and shows it.
TEST_F(VisteMovimentiTest, TheViewsOpenOnTheirListAndTheFirstLetterChooses)
{
    Conto(QStringLiteral("00051"), "Banca uno", 2000);
    {
        VISMOVCC w;
        utente::Attiva(&w);
        EXPECT_EQ(QApplication::focusWidget(), w.Combo1);
        utente::Digita(QStringLiteral("B"));
        EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Banca uno"));
    }
    {
        VISMOVFO w;
        utente::Attiva(&w);
        // No fund is written in this test, so there is no letter to type here and the starting
        // focus is what counts.
        EXPECT_EQ(QApplication::focusWidget(), w.Combo1);
    }
}

// The same three rows are shown in both modes. Without decimals 1234.5 appears as 1.235 and the
// balance goes -1500 + 200 = -1300, then -2534.5 shown as -2.535, then + 1234.5 - 200 = -1500.
// With decimals it goes 1000, 1200, -34.5, 1000. A negative opening balance stands without its
// sign in the second amount column.
TEST_F(VisteMovimentiTest, VismovcaParteDalSaldoDiCassaEUnisceLeDateUguali)
{
    struct Caso {
        int euro;
        double precedente;
        RigheGriglia attese;
    } casi[] = {
        {0, -1500, {{"01/01/2024", "Saldo precedente gestione", "", "1.500", "-1.500"},
                    {"01/01/2024", "Apertura", "200", "", "-1.300"},
                    {"12/02/2024", "Bolletta", "", "1.235", "-2.535"},
                    {"12/02/2024", "Rimborso", "1.235", "200", "-1.500"}}},
        {1, 1000, {{"01/01/2024", "Saldo precedente gestione", "1.000,00", "", "1.000,00"},
                   {"01/01/2024", "Apertura", "200,00", "", "1.200,00"},
                   {"12/02/2024", "Bolletta", "", "1.234,50", "-34,50"},
                   {"12/02/2024", "Rimborso", "1.234,50", "200,00", "1.000,00"}}},
    };
    RigaCassa(QStringLiteral("00000001"), "20240101", "Apertura", 200, 0);
    RigaCassa(QStringLiteral("00000002"), "20240212", "Bolletta", 0, 1234.5);
    RigaCassa(QStringLiteral("00000003"), "20240212", "Rimborso", 1234.5, 200);
    for (const Caso& c : casi) {
        gestione_euro = c.euro;
        // Mode and balance must both be in place before the constructor runs, as the grid is
        // compared without showing the window.
        SetCassa(c.precedente);
        VISMOVCA w;
        // Joined date cells still hold their own text, which is why the expected rows repeat the
        // date.
        EXPECT_EQ(Celle(w.Grid1), c.attese) << c.euro;
        // The first row, of the period's first day, shares the date cell of
        // the previous balance; the two rows of February share theirs.
        EXPECT_EQ(w.Grid1->rowSpan(0, 0), 2);
        EXPECT_EQ(w.Grid1->rowSpan(2, 0), 2);
        EXPECT_EQ(w.Grid1->rowSpan(0, 1), 1);
        // Of the four rows the last is current when the window opens.
        EXPECT_EQ(w.Grid1->currentRow(), 3);
        EXPECT_EQ(w.Grid1->currentColumn(), 0);
    }
}

TEST_F(VisteMovimentiTest, VismovcaSenzaSaldoNeRigheHaLeSoleIntestazioniEIlDoppioClicRilegge)
{
    gestione_euro = 0;
    VISMOVCA w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    RigaCassa(QStringLiteral("00000001"), "20240301", "Incasso", 700, 0);
    RigaCassa(QStringLiteral("00000002"), "20240302", "Pagamento", 0, 100);
    // The rows were stored after the window was filled; the double click makes it read them.
    DoppioClicGriglia(w.Grid1);
    EXPECT_EQ(Celle(w.Grid1), (RigheGriglia{{"01/03/2024", "Incasso", "700", "", "700"},
                                     {"02/03/2024", "Pagamento", "", "100", "600"}}));
    ASSERT_TRUE(AnnullaMovimentoCassa(QStringLiteral("00000001")));
    DoppioClicGriglia(w.Grid1);
    // The balance is worked out afresh from the remaining row, 0 - 100 = -100, not carried over
    // from the 600 shown before.
    EXPECT_EQ(Celle(w.Grid1), (RigheGriglia{{"02/03/2024", "Pagamento", "", "100", "-100"}}));
    EXPECT_EQ(w.Grid1->rowSpan(0, 0), 1);
}

TEST_F(VisteMovimentiTest, LaGrigliaMostraGliImportiInteri)
{
    // The opening row alone is enough to get a long amount: eighteen characters with its points
    // and decimals, which the column must hold in the grid's own font.
    SetCassa(123456789012.5);
    VISMOVCA w;
    ASSERT_EQ(w.Grid1->rowCount(), 1);
    const QString saldo = w.Grid1->Testo(0, 4);
    EXPECT_EQ(saldo, QStringLiteral("123.456.789.012,50"));
    const QFontMetrics m(w.Grid1->font());
    EXPECT_GE(w.Grid1->columnWidth(4), m.horizontalAdvance(saldo));
}

TEST_F(VisteMovimentiTest, VismovfoMostraIlFondoConITotaliEIlSaldo)
{
    gestione_euro = 0;
    // "Lavori" is also the beginning of "Lavori straordinari": matching a fund by prefix would
    // bring the 999 row into the first fund's list.
    Fondo("Lavori", -300);
    Fondo("Lavori straordinari", 0);
    Fondo("Riserva", 1000);
    RigaFondo(QStringLiteral("00000001"), "Lavori straordinari", "20240110", "Altro fondo", 999, 0);
    const QString lunga = QStringLiteral("Una descrizione lunga proprio quarantuno.");
    // The description column is 41 characters wide, so this text fills it exactly and leaves no
    // padding before the amount.
    ASSERT_EQ(lunga.size(), 41);
    RigaFondo(QStringLiteral("00000002"), "Riserva", "20240201", lunga.toUtf8().constData(), 2500, 0);
    RigaFondo(QStringLiteral("00000003"), "Riserva", "20240301", "Uso", 0, 700);
    VISMOVFO w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Combo1->count(), 3);

    ScegliDallElenco(w.Combo1, QStringLiteral("Lavori"));
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("01/01/2024 ") + QStringLiteral("Saldo precedente gestione")
                                            + QString(16, u' ') + QString(12, u' ')
                                            + QStringLiteral("         300"));
    // Opening balance, the two totals and the closing balance. The opening 300 stands in a column
    // of the list but is not counted in the totals, which stay 0.
    EXPECT_EQ(w.Label7->text(), QStringLiteral("-300"));
    EXPECT_EQ(w.Label8->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Label10->text(), QStringLiteral("-300"));

    ScegliDallElenco(w.Combo1, QStringLiteral("Riserva"));
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.List1->item(1)->text().toStdString(),
              (QStringLiteral("01/02/2024 ") + lunga + QStringLiteral("       2.500") + QString(12, u' ')).toStdString());
    EXPECT_EQ(w.List1->item(2)->text(),
              QStringLiteral("01/03/2024 Uso") + QString(38, u' ') + QString(12, u' ') + QStringLiteral("         700"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("1.000"));
    EXPECT_EQ(w.Label8->text(), QStringLiteral("2.500"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("700"));
    // 1000 + 2500 - 700 = 2800.
    EXPECT_EQ(w.Label10->text(), QStringLiteral("2.800"));

    // The heading stands above the columns of the lines.
    const QString testa = w.Label11->text();
    // A line is 11 characters of date and blank, 41 of description and two amounts of 12. The
    // amounts are right-aligned, so the headings must end at 11 + 41 + 12 = 64 and 64 + 12 = 76.
    EXPECT_EQ(testa.indexOf(QStringLiteral("Descrizione")), 11);
    EXPECT_EQ(testa.indexOf(QStringLiteral("Dare")) + 4, 64);
    EXPECT_EQ(testa.indexOf(QStringLiteral("Avere")) + 5, 76);
}

} // namespace
} // namespace zp::test
