/*
 * Shows the cash journal in a five-column grid that other windows can reuse. The window reads the
 * previous balance and the movements, has them turned into rows of text, and hands these to the
 * grid, which rebuilds itself from nothing each time. A double click on the grid or its header
 * travels back as the doppioClic signal, and the window answers by resetting the grid and reading
 * the journal again.
 */
#include "treasury/VISMOVCA.h"

#include "treasury/Tesoreria.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace zp {

namespace {

struct VismovcaColonna {
    const char* titolo;
    int twips;
    Qt::Alignment allineamento;
};

// The position in this table is the column number. The loops below and the array of texts in
// Mostra count on five entries in this order.
const VismovcaColonna kVismovcaColonne[] = {
    {"Data", 1350, Qt::AlignLeft | Qt::AlignVCenter},   {"Descrizione", 4900, Qt::AlignLeft | Qt::AlignVCenter},
    {"Dare", 1400, Qt::AlignRight | Qt::AlignVCenter},  {"Avere", 1400, Qt::AlignRight | Qt::AlignVCenter},
    {"Saldo", 1400, Qt::AlignRight | Qt::AlignVCenter},
};

// 15 twips to the pixel of a 96-dpi screen.
int VismovcaPixel(int twips)
{
    // The division drops the remainder: 1350 twips give 90 pixels, 4900 give 326 and 1400 give 93.
    return twips / 15;
}

} // namespace

// --- The movement grid -----------------------------------------------------------------

GrigliaSaldi::GrigliaSaldi(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Grid1"));
    setFont(CarattereFisso());
    horizontalHeader()->setFont(CarattereFisso());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(CarattereFisso()).height() + 6);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The header is a widget of its own, and its double clicks do not reach mouseDoubleClickEvent,
    // so they are forwarded here.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { emit doppioClic(); });
    Imposta();
}

void GrigliaSaldi::Imposta()
{
    setColumnCount(5);
    Intestazione_griglia();
    for (int c = 0; c < 5; ++c)
        setColumnWidth(c, VismovcaPixel(kVismovcaColonne[c].twips));
    // Merging is for the date column alone (Mostra joins its equal cells).
    clearSpans();
}

void GrigliaSaldi::Intestazione_griglia()
{
    for (int c = 0; c < 5; ++c) {
        // The table takes ownership of the item and deletes the heading it replaces, so this can
        // be called repeatedly.
        auto* voce = new QTableWidgetItem(QString::fromLatin1(kVismovcaColonne[c].titolo));
        voce->setTextAlignment(kVismovcaColonne[c].allineamento);
        setHorizontalHeaderItem(c, voce);
    }
}

void GrigliaSaldi::Mostra(const std::vector<RigaGriglia>& righe)
{
    // Old spans go first, since they belong to the previous rows; dropping to zero rows then
    // deletes the old items.
    clearSpans();
    setRowCount(0);
    Intestazione_griglia();
    setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const RigaGriglia& g = righe[static_cast<std::size_t>(r)];
        const QString testi[5] = {g.data, g.descrizione, g.dare, g.avere, g.saldo};
        for (int c = 0; c < 5; ++c) {
            auto* voce = new QTableWidgetItem(testi[c]);
            voce->setTextAlignment(kVismovcaColonne[c].allineamento);
            setItem(r, c, voce);
        }
    }
    // Consecutive rows of the same date show one date cell.
    for (int r = 0; r < rowCount();) {
        // For dates A, A, B the first pass finds fine = 2 and joins rows 0 and 1; the next starts
        // at row 2 and joins nothing. Covered cells keep their text, so Testo still returns their
        // date.
        int fine = r + 1;
        while (fine < rowCount() && Testo(fine, 0) == Testo(r, 0))
            ++fine;
        if (fine - r > 1) setSpan(r, 0, fine - r, 1);
        r = fine;
    }
    // The widths are measured from the contents, so this has to follow the filling of the cells.
    AdattaColonne();
    if (rowCount() > 0) setCurrentCell(rowCount() - 1, 0);
    setFocus();
}

QString GrigliaSaldi::Testo(int riga, int colonna) const
{
    const QTableWidgetItem* voce = item(riga, colonna);
    return voce ? voce->text() : QString();
}

void GrigliaSaldi::AdattaColonne()
{
    for (int c = 0; c < 5; ++c) {
        const int contenuto = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
        // The table's width is a minimum: an amount column of 93 pixels stays at 93 for contents
        // of 60 and grows to 120 for contents of 120.
        setColumnWidth(c, std::max(VismovcaPixel(kVismovcaColonne[c].twips), contenuto));
    }
}

void GrigliaSaldi::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // The base class handles the event first, while the clicked item still exists, because a slot
    // on doppioClic may rebuild the grid.
    QTableWidget::mouseDoubleClickEvent(evento);
    emit doppioClic();
}

// --- The window ----------------------------------------------------------------------------

VISMOVCA::VISMOVCA() : FinestraTesoreria("VISMOVCA", QStringLiteral("Movimenti cassa"))
{
    auto* v = new QVBoxLayout(this);
    Grid1 = new GrigliaSaldi(this);
    v->addWidget(Grid1);
    // The column widths add up to 10450 twips, or 696 pixels; the extra 40 make the window 736
    // wide.
    resize(VismovcaPixel(1350 + 4900 + 3 * 1400) + 40, 420);
    connect(Grid1, &GrigliaSaldi::doppioClic, this, &VISMOVCA::Grid1_DblClick);
    Carica_giornale();
}

void VISMOVCA::Carica_giornale()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Grid1->Mostra(GrigliaMovimenti(SaldoCassaPrecedente(), MovimentiCassa()));
    QApplication::restoreOverrideCursor();
}

void VISMOVCA::Grid1_DblClick()
{
    // clear() removes the headings along with the items, so Imposta has to write them again before
    // the journal is reloaded.
    Grid1->clear();
    Grid1->Imposta();
    Carica_giornale();
}

} // namespace zp
