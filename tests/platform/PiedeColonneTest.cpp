/*
 * Checks the footer that shows one text per column under a table's rows. The fixture is a small
 * table with more columns than fit, so that the footer can be tested against the header's section
 * positions while scrolling. The tests cover the stored texts, then the line the footer takes from
 * the viewport, then where each text is placed and actually painted. Those that depend on geometry
 * show the table and process events first, since the layout must be settled before it is measured.
 */
#include <gtest/gtest.h>

#include "platform/PiedeColonne.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>

using zp::PiedeColonne;

namespace {

// A table with a footer, as the program's grids have.
class TabellaConPiede : public zp::ConPiedeColonne<QTableWidget> {
public:
    TabellaConPiede()
    {
        piede = piede_;
        setRowCount(3);
        setColumnCount(6);
        // Makes one scroll bar step equal one pixel, which the scrolling test relies on when it
        // expects a shift of exactly 25.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int c = 0; c < columnCount(); ++c)
            setColumnWidth(c, 40);
        resize(160, 160);
        // Lays the table out at once, so the footer has its place even before the table is shown.
        updateGeometries();
    }

    PiedeColonne* piede = nullptr;
};

// The right edge, in the footer's coordinates, of a column's cell.
int DestraColonna(const QTableView& t, int colonna)
{
    // One past the column's last pixel, scrolling included. QRect::right() is the last pixel
    // itself, which is why the tests compare it with 1 added.
    return t.horizontalHeader()->sectionViewportPosition(colonna) + t.horizontalHeader()->sectionSize(colonna);
}

} // namespace

TEST(PiedeColonne, KeepsOneTextPerColumn)
{
    TabellaConPiede t;
    PiedeColonne& p = *t.piede;
    EXPECT_EQ(p.objectName(), QStringLiteral("Piede"));
    p.ImpostaTesto(2, QStringLiteral("12,50"));
    // A negative column must be ignored on writing, and read back as empty like any column without
    // a text.
    p.ImpostaTesto(-1, QStringLiteral("nulla"));
    struct Caso {
        int colonna;
        const char* atteso;
    };
    for (const Caso& caso : {Caso{2, "12,50"}, Caso{0, ""}, Caso{1, ""}, Caso{3, ""}, Caso{9, ""}, Caso{-1, ""}})
        EXPECT_EQ(p.Testo(caso.colonna), QString::fromUtf8(caso.atteso)) << caso.colonna;
    p.ImpostaTesto(2, QStringLiteral("7"));
    EXPECT_EQ(p.Testo(2), QStringLiteral("7"));
    p.Svuota();
    EXPECT_EQ(p.Testo(2), QString());
}

TEST(PiedeColonne, TakesTheLineUnderTheRowsOnlyWhenShown)
{
    TabellaConPiede t;
    t.show();
    QApplication::processEvents();
    PiedeColonne& p = *t.piede;
    ASSERT_GT(p.Altezza(), 0);
    const QRect area = t.viewport()->geometry();
    EXPECT_EQ(p.geometry(), QRect(area.left(), area.bottom() + 1, area.width(), p.Altezza()));

    // Hidden, it gives its line back to the rows.
    const int altezza = p.Altezza();
    // The height is saved beforehand because Altezza() is 0 once the footer is hidden. Resizing by
    // one pixel in width makes the table lay itself out again, and the unchanged height leaves the
    // footer's line as the only difference in the viewport.
    p.hide();
    t.resize(161, 160);
    QApplication::processEvents();
    EXPECT_EQ(p.Altezza(), 0);
    EXPECT_EQ(t.viewport()->geometry().height(), area.height() + altezza);
}

TEST(PiedeColonne, RightAlignsATextUnderItsColumnAndFollowsTheScrolling)
{
    TabellaConPiede t;
    t.show();
    QApplication::processEvents();
    PiedeColonne& p = *t.piede;
    p.ImpostaTesto(1, QStringLiteral("5"));
    const QRect prima = p.AreaTesto(1);
    // The text keeps 3 pixels free on the left and 4 on the right: a 40-pixel column starting at
    // 40 gives an area from 43 up to, but not including, 76.
    EXPECT_EQ(prima.left(), t.horizontalHeader()->sectionViewportPosition(1) + 3);
    EXPECT_EQ(prima.right() + 1, DestraColonna(t, 1) - 4);

    t.horizontalScrollBar()->setValue(25);
    QApplication::processEvents();
    EXPECT_EQ(p.AreaTesto(1), prima.translated(-25, 0));

    // Hidden columns and empty texts are not drawn.
    EXPECT_TRUE(p.AreaTesto(0).isNull());
    t.setColumnHidden(1, true);
    EXPECT_TRUE(p.AreaTesto(1).isNull());
}

TEST(PiedeColonne, DrawsATotalWiderThanItsColumnWholeGrowingToTheLeft)
{
    TabellaConPiede t;
    t.show();
    QApplication::processEvents();
    PiedeColonne& p = *t.piede;
    const QString totale = QStringLiteral("1.234.567,89");
    // Without a text wider than the 40-pixel column the checks below would prove nothing.
    ASSERT_GT(p.fontMetrics().horizontalAdvance(totale), 40);
    p.ImpostaTesto(3, totale);

    const QRect area = p.AreaTesto(3);
    EXPECT_GE(area.width(), p.fontMetrics().horizontalAdvance(totale));
    EXPECT_EQ(area.right() + 1, DestraColonna(t, 3) - 4);
    EXPECT_LT(area.left(), t.horizontalHeader()->sectionViewportPosition(3));

    // On screen the figure reaches past the left edge of its column.
    const QImage immagine = p.grab().toImage();
    const QRgb fondo = p.palette().color(QPalette::Button).rgb();
    // The image width stands for "nothing found yet" and ends the outer loop once replaced.
    // Scanning column by column from the left gives the leftmost painted pixel, which belongs to
    // the total because no other column has a text.
    int sinistra = immagine.width();
    for (int x = 0; x < immagine.width() && sinistra == immagine.width(); ++x)
        for (int y = 2; y < immagine.height(); ++y)
            if (immagine.pixel(x, y) != fondo) {
                sinistra = x;
                break;
            }
    EXPECT_LT(sinistra, t.horizontalHeader()->sectionViewportPosition(3));
    // The painting must also stay within the area that AreaTesto reports.
    EXPECT_GE(sinistra, area.left());
}
