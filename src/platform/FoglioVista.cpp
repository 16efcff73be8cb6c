/*
 * Shows a FoglioModello as a scrolling grid and turns keys, mouse and clipboard into changes to
 * it. The scroll bars hold the position, and drawing, hit tests and the cell editor all measure
 * from the first row and column they give. Movement goes through VaiA and Muovi, while typing
 * opens a single QLineEdit laid over the active cell. ConfermaModifica writes that editor back and
 * can refuse, in which case the caller must not move on. The model's signals then bring the bars,
 * the editor and the picture up to date.
 */
#include "platform/FoglioVista.h"

#include "platform/widgets/RegoleTastiera.h"

#include "platform/FoglioDisegno.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace zp {

namespace {

// What the program last put on the clipboard: its text, and the cells with
// their formulas and looks, pasted whole while the clipboard still holds
// that text.
struct Appunti {
    // Compared with the clipboard's text when pasting; a difference means that something else has
    // been copied since, and the block is then ignored.
    QString testo;
    FoglioModello::Blocco blocco;
};

// One static instance serves all the views of the program, so cells copied in one view can be
// pasted with their formulas in another.
Appunti& AppuntiFoglio()
{
    static Appunti a;
    return a;
}

constexpr int Presa = 3; // pixels either side of a heading's edge

} // namespace

FoglioVista::FoglioVista(QWidget* parent) : QAbstractScrollArea(parent), modello_(new FoglioModello(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, move events come only while a button is down, and the resize cursor over
    // heading edges could not appear.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    // Esc drops the edit of the cell before the window hears of it.
    UsaEsc(editor_);
    // The editor widens as its text grows, so each change of the text places it again.
    connect(editor_, &QLineEdit::textChanged, this, [this] { PosizionaEditor(); });

    connect(modello_, &FoglioModello::cambiato, viewport(), qOverload<>(&QWidget::update));
    // Row heights and column widths may have changed along with the contents, which alters both
    // the page steps and the place of an open editor.
    connect(modello_, &FoglioModello::cambiato, this, [this] {
        AggiornaBarre();
        PosizionaEditor();
    });
    // Works out which corner Shift and the arrows go on moving. With rows 2 to 5 selected and row
    // 2 active the moving row is 5; with row 5 active it is 2. Columns follow the same rule.
    connect(modello_, &FoglioModello::selezioneCambiata, this, [this] {
        const FoglioArea s = modello_->Selezione();
        // The moving corner stays in the selection, opposite the active cell.
        riga_estremo_ = modello_->RigaAttiva() == s.riga1 ? s.riga2 : s.riga1;
        colonna_estremo_ = modello_->ColonnaAttiva() == s.colonna1 ? s.colonna2 : s.colonna1;
        viewport()->update();
    });
    AggiornaBarre();
}

FoglioVista::~FoglioVista() = default;

// Pixels per twip at the current zoom. At 96 dpi and 100 percent this is 1/15, so a row of 300
// twips is 20 pixels high; at 200 percent it is 40.
double FoglioVista::Scala() const
{
    return logicalDpiX() / 1440.0 * zoom_ / 100.0;
}

void FoglioVista::ImpostaZoom(int percento)
{
    // Zero and negative values leave the zoom as it was, while other values are brought into 10 to
    // 400: 5 gives 10 and 1000 gives 400.
    if (percento <= 0)
        return;
    zoom_ = std::clamp(percento, 10, 400);
    AggiornaBarre();
    PosizionaEditor();
    viewport()->update();
}

int FoglioVista::AltezzaIntestazione() const
{
    // Follows the zoom like a row of default height, but never drops below 16 pixels, so that the
    // column names keep some room.
    return std::max(16, static_cast<int>(std::lround(FoglioModello::AltezzaPredefinita * Scala())));
}

int FoglioVista::LarghezzaIntestazione() const
{
    // The font size must match the one in DisegnaIntestazioni, because the width is measured here
    // for text that is drawn there. Five digits and 10 pixels of margin set the width, with 28 as
    // the least.
    QFont f = font();
    f.setPixelSize(std::max(9, static_cast<int>(std::lround(11 * zoom_ / 100.0))));
    return std::max(28, QFontMetrics(f).horizontalAdvance(QStringLiteral("65536")) + 10);
}

int FoglioVista::PrimaRiga() const
{
    // The bar counts from 0 and the sheet from 1.
    return verticalScrollBar()->value() + 1;
}

int FoglioVista::PrimaColonna() const
{
    return horizontalScrollBar()->value() + 1;
}

void FoglioVista::AggiornaBarre()
{
    // Counts the rows and columns in view, the partly visible last one included. The count starts
    // at the first one shown and sizes vary, so it has to be redone after a scroll, a resize, a
    // zoom or a change of the model.
    const double s = Scala();
    int righe = 0;
    double h = AltezzaIntestazione();
    for (int r = PrimaRiga(); r <= FoglioMaxRighe && h < viewport()->height(); ++r, ++righe)
        h += modello_->AltezzaRiga(r) * s;
    int colonne = 0;
    double w = LarghezzaIntestazione();
    for (int c = PrimaColonna(); c <= FoglioMaxColonne && w < viewport()->width(); ++c, ++colonne)
        w += modello_->LarghezzaColonna(c) * s;
    // The range reaches the last row less one, so any row can be brought to the top.
    verticalScrollBar()->setRange(0, FoglioMaxRighe - 1);
    // One row less than what is shown, so a page turn keeps a line of context. With 20 rows in
    // view the step is 19; Page Up and Page Down in keyPressEvent use the same number.
    verticalScrollBar()->setPageStep(std::max(1, righe - 1));
    horizontalScrollBar()->setRange(0, FoglioMaxColonne - 1);
    horizontalScrollBar()->setPageStep(std::max(1, colonne - 1));
}

QRect FoglioVista::RettangoloCella(int riga, int colonna) const
{
    // Walks from the first visible cell to the wanted one, adding sizes when going forward and
    // subtracting them when going back, so a cell scrolled off gets a position outside the cell
    // area. The cost grows with the distance, which is why callers with far corners bring them
    // near first.
    const double s = Scala();
    double x = LarghezzaIntestazione(), y = AltezzaIntestazione();
    for (int c = PrimaColonna(); c < colonna; ++c)
        x += modello_->LarghezzaColonna(c) * s;
    for (int c = colonna; c < PrimaColonna(); ++c)
        x -= modello_->LarghezzaColonna(c) * s;
    for (int r = PrimaRiga(); r < riga; ++r)
        y += modello_->AltezzaRiga(r) * s;
    for (int r = riga; r < PrimaRiga(); ++r)
        y -= modello_->AltezzaRiga(r) * s;
    const double w = modello_->LarghezzaColonna(colonna) * s, h = modello_->AltezzaRiga(riga) * s;
    // Both edges are rounded from the exact positions, not the width by itself, so neighbours meet
    // without gap or overlap. A cell from 46 to 110.4 ends at pixel 109 and the next one starts at
    // 110.
    return QRect(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))),
                 QPoint(static_cast<int>(std::lround(x + w)) - 1, static_cast<int>(std::lround(y + h)) - 1));
}

std::pair<int, int> FoglioVista::CellaIn(const QPoint& punto) const
{
    // A 0 in the result means a heading: row 0 for the column names, column 0 for the row numbers,
    // both for the corner. Points past the last row or column give the last one.
    const double s = Scala();
    int riga = 0, colonna = 0;
    if (punto.x() >= LarghezzaIntestazione()) {
        double x = LarghezzaIntestazione();
        colonna = PrimaColonna();
        // With <= a point exactly on an edge belongs to the next column, and columns of no width
        // are stepped over.
        while (colonna < FoglioMaxColonne && x + modello_->LarghezzaColonna(colonna) * s <= punto.x()) {
            x += modello_->LarghezzaColonna(colonna) * s;
            ++colonna;
        }
    }
    if (punto.y() >= AltezzaIntestazione()) {
        double y = AltezzaIntestazione();
        riga = PrimaRiga();
        while (riga < FoglioMaxRighe && y + modello_->AltezzaRiga(riga) * s <= punto.y()) {
            y += modello_->AltezzaRiga(riga) * s;
            ++riga;
        }
    }
    return {riga, colonna};
}

int FoglioVista::BordoColonna(const QPoint& punto) const
{
    // Only the strip of column names has edges to grab; 0 says that there is none here, which lets
    // callers test the result as a condition.
    if (punto.y() >= AltezzaIntestazione() || punto.x() < LarghezzaIntestazione())
        return 0;
    const double s = Scala();
    double x = LarghezzaIntestazione();
    for (int c = PrimaColonna(); c <= FoglioMaxColonne && x < viewport()->width() + Presa; ++c) {
        x += modello_->LarghezzaColonna(c) * s;
        if (std::abs(punto.x() - x) <= Presa) {
            // Among columns of no width the last one is taken, so a hidden
            // column can be widened again.
            int ultima = c;
            // If column 2 is visible and 3 and 4 have no width, its right edge answers 4.
            while (ultima < FoglioMaxColonne && modello_->LarghezzaColonna(ultima + 1) == 0)
                ++ultima;
            return ultima;
        }
    }
    return 0;
}

int FoglioVista::BordoRiga(const QPoint& punto) const
{
    if (punto.x() >= LarghezzaIntestazione() || punto.y() < AltezzaIntestazione())
        return 0;
    const double s = Scala();
    double y = AltezzaIntestazione();
    for (int r = PrimaRiga(); r <= FoglioMaxRighe && y < viewport()->height() + Presa; ++r) {
        y += modello_->AltezzaRiga(r) * s;
        if (std::abs(punto.y() - y) <= Presa) {
            // Same rule as for columns: of the rows of no height that follow, the last is the one
            // resized.
            int ultima = r;
            while (ultima < FoglioMaxRighe && modello_->AltezzaRiga(ultima + 1) == 0)
                ++ultima;
            return ultima;
        }
    }
    return 0;
}

void FoglioVista::MostraCella(int riga, int colonna)
{
    // Scrolls as little as it can. A cell before the first one shown becomes the first, a cell
    // already in full view moves nothing, and a cell beyond the far edge is brought up against
    // that edge.
    const double s = Scala();
    const double alto = viewport()->height() - AltezzaIntestazione();
    const double largo = viewport()->width() - LarghezzaIntestazione();
    if (riga < PrimaRiga()) {
        verticalScrollBar()->setValue(riga - 1);
    } else {
        double h = 0;
        for (int r = PrimaRiga(); r <= riga; ++r)
            h += modello_->AltezzaRiga(r) * s;
        if (h > alto) {
            // Goes back from the wanted row while the rows still fit. With rows of 20 pixels, 100
            // pixels of room and row 8 wanted, rows 4 to 8 fit and row 4 becomes the first. A row
            // taller than the room becomes the first by itself.
            int prima = riga;
            double somma = modello_->AltezzaRiga(riga) * s;
            while (prima > 1 && somma + modello_->AltezzaRiga(prima - 1) * s <= alto) {
                --prima;
                somma += modello_->AltezzaRiga(prima) * s;
            }
            verticalScrollBar()->setValue(prima - 1);
        }
    }
    if (colonna < PrimaColonna()) {
        horizontalScrollBar()->setValue(colonna - 1);
    } else {
        double w = 0;
        for (int c = PrimaColonna(); c <= colonna; ++c)
            w += modello_->LarghezzaColonna(c) * s;
        if (w > largo) {
            int prima = colonna;
            double somma = modello_->LarghezzaColonna(colonna) * s;
            while (prima > 1 && somma + modello_->LarghezzaColonna(prima - 1) * s <= largo) {
                --prima;
                somma += modello_->LarghezzaColonna(prima) * s;
            }
            horizontalScrollBar()->setValue(prima - 1);
        }
    }
}

// ---- Drawing ------------------------------------------------------------------

void FoglioVista::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int hw = LarghezzaIntestazione(), hh = AltezzaIntestazione();
    const double s = Scala();
    // The area starts as the first visible cell and grows until it passes the viewport or the
    // sheet ends, so the partly visible last row and column are drawn too.
    FoglioArea area{PrimaRiga(), PrimaColonna(), PrimaRiga(), PrimaColonna()};
    double y = hh + modello_->AltezzaRiga(area.riga2) * s;
    while (y < viewport()->height() && area.riga2 < FoglioMaxRighe)
        y += modello_->AltezzaRiga(++area.riga2) * s;
    double x = hw + modello_->LarghezzaColonna(area.colonna2) * s;
    while (x < viewport()->width() && area.colonna2 < FoglioMaxColonne)
        x += modello_->LarghezzaColonna(++area.colonna2) * s;

    // This colour stays in sight where the sheet ends before the viewport does.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Mid));
    FoglioDisegno d;
    d.foglio = modello_;
    d.area = area;
    d.origine = QPointF(hw, hh);
    d.scala = s;
    d.griglia = modello_->GrigliaSchermo();
    d.limite = QRectF(hw, hh, viewport()->width() - hw, viewport()->height() - hh);
    d.Disegna(p);
    // The order matters: the selection's tint and border go over the cells, and the headings go
    // over both.
    DisegnaSelezione(p);
    DisegnaIntestazioni(p);
}

void FoglioVista::DisegnaSelezione(QPainter& p)
{
    const FoglioArea sel = modello_->Selezione();
    // The selection as far as the screen shows it: corners beyond the view
    // are brought just outside it, so no edge is drawn there.
    const double s = Scala();
    // These loops stop one row and one column past the last visible ones, unless the sheet ends
    // first. With cells from 20 to 120 and rows of 20, rows 1 to 5 are seen and the result is 6.
    int ultima_riga = PrimaRiga(), ultima_colonna = PrimaColonna();
    for (double y = AltezzaIntestazione(); y < viewport()->height() && ultima_riga < FoglioMaxRighe; ++ultima_riga)
        y += modello_->AltezzaRiga(ultima_riga) * s;
    for (double x = LarghezzaIntestazione(); x < viewport()->width() && ultima_colonna < FoglioMaxColonne; ++ultima_colonna)
        x += modello_->LarghezzaColonna(ultima_colonna) * s;
    if (sel.riga2 < PrimaRiga() || sel.riga1 > ultima_riga || sel.colonna2 < PrimaColonna() || sel.colonna1 > ultima_colonna)
        return;
    // The corners are limited to the view before they are measured; for a whole column selected,
    // RettangoloCella would otherwise walk every row of the sheet.
    QRect r(RettangoloCella(std::max(sel.riga1, PrimaRiga()), std::max(sel.colonna1, PrimaColonna())).topLeft(),
            RettangoloCella(std::min(sel.riga2, ultima_riga), std::min(sel.colonna2, ultima_colonna)).bottomRight());
    // Ten pixels out is more than the pen's width, so the clip below hides this edge and the
    // selection is seen to continue.
    if (sel.riga1 < PrimaRiga())
        r.setTop(AltezzaIntestazione() - 10);
    if (sel.colonna1 < PrimaColonna())
        r.setLeft(LarghezzaIntestazione() - 10);
    if (sel.riga2 > ultima_riga)
        r.setBottom(viewport()->height() + 10);
    if (sel.colonna2 > ultima_colonna)
        r.setRight(viewport()->width() + 10);
    p.save();
    p.setClipRect(QRect(LarghezzaIntestazione(), AltezzaIntestazione(), viewport()->width(), viewport()->height()));
    const QColor evidenza = palette().color(QPalette::Highlight);
    if (sel.riga1 != sel.riga2 || sel.colonna1 != sel.colonna2) {
        QColor velo = evidenza;
        velo.setAlpha(45);
        // The active cell is cut out of the tint and keeps its own colours, which tells it apart
        // from the rest of the selection.
        const QRect attiva = RettangoloCella(modello_->RigaAttiva(), modello_->ColonnaAttiva());
        QRegion regione(r);
        regione -= QRegion(attiva);
        p.setClipRegion(regione, Qt::IntersectClip);
        p.fillRect(r, velo);
        // The border may run along the active cell, so the region without that cell must go before
        // the border is drawn; the plain cell area is clipped again in its place.
        p.setClipping(false);
        p.setClipRect(QRect(LarghezzaIntestazione(), AltezzaIntestazione(), viewport()->width(), viewport()->height()));
    }
    QPen penna(evidenza.darker(120));
    penna.setWidth(2);
    penna.setJoinStyle(Qt::MiterJoin);
    p.setPen(penna);
    p.setBrush(Qt::NoBrush);
    // For a given width drawRect strokes its far line at left + width, one pixel beyond the
    // rectangle's last column, hence the size less one.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

void FoglioVista::DisegnaIntestazioni(QPainter& p)
{
    const int hw = LarghezzaIntestazione(), hh = AltezzaIntestazione();
    const double s = Scala();
    const FoglioArea sel = modello_->Selezione();
    QFont f = font();
    // Kept equal to the size in LarghezzaIntestazione, or long row numbers would not fit the
    // strip.
    f.setPixelSize(std::max(9, static_cast<int>(std::lround(11 * zoom_ / 100.0))));
    p.setFont(f);
    const QColor fondo = palette().color(QPalette::Button);
    const QColor fondo_scelto = fondo.darker(118);
    const QColor linea = palette().color(QPalette::Mid);
    const QColor testo = palette().color(QPalette::ButtonText);

    p.fillRect(QRect(0, 0, viewport()->width(), hh), fondo);
    double x = hw;
    for (int c = PrimaColonna(); c <= FoglioMaxColonne && x < viewport()->width(); ++c) {
        const double w = modello_->LarghezzaColonna(c) * s;
        const QRectF r(x, 0, w, hh);
        if (c >= sel.colonna1 && c <= sel.colonna2)
            p.fillRect(r, fondo_scelto);
        p.setPen(linea);
        // Half a pixel back from the edge puts the line in the column's own last pixel.
        p.drawLine(QPointF(x + w - 0.5, 0), QPointF(x + w - 0.5, hh));
        // A column of 4 pixels or less gets its line and no name, since a letter would spill onto
        // its neighbours.
        if (w > 4) {
            p.setPen(testo);
            p.drawText(r, Qt::AlignCenter, FoglioNomeColonna(c));
        }
        x += w;
    }
    p.fillRect(QRect(0, hh, hw, viewport()->height()), fondo);
    double y = hh;
    for (int r = PrimaRiga(); r <= FoglioMaxRighe && y < viewport()->height(); ++r) {
        const double h = modello_->AltezzaRiga(r) * s;
        const QRectF q(0, y, hw, h);
        if (r >= sel.riga1 && r <= sel.riga2)
            p.fillRect(q, fondo_scelto);
        p.setPen(linea);
        p.drawLine(QPointF(0, y + h - 0.5), QPointF(hw, y + h - 0.5));
        if (h > 4) {
            p.setPen(testo);
            p.drawText(q, Qt::AlignCenter, QString::number(r));
        }
        y += h;
    }
    p.fillRect(QRect(0, 0, hw, hh), fondo.darker(108));
    p.setPen(linea);
    p.drawLine(QPointF(hw - 0.5, 0), QPointF(hw - 0.5, viewport()->height()));
    p.drawLine(QPointF(0, hh - 0.5), QPointF(viewport()->width(), hh - 0.5));
}

void FoglioVista::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    AggiornaBarre();
}

void FoglioVista::scrollContentsBy(int, int)
{
    // Lines differ in size, so one step of a bar is no fixed number of pixels; the picture is
    // drawn anew and the editor placed again, with nothing shifted.
    AggiornaBarre();
    PosizionaEditor();
    viewport()->update();
}

// ---- Moving about ---------------------------------------------------------------

void FoglioVista::VaiA(int riga, int colonna, bool estendi)
{
    // Callers may pass targets off the sheet, such as row 0 after an arrow up from row 1; they end
    // at the nearest edge.
    riga = std::clamp(riga, 1, FoglioMaxRighe);
    colonna = std::clamp(colonna, 1, FoglioMaxColonne);
    if (estendi) {
        // The active cell is the fixed corner of an extended selection. It is read first and put
        // back after Seleziona, so that it stays put while the other corner moves.
        const int ra = modello_->RigaAttiva(), ca = modello_->ColonnaAttiva();
        modello_->Seleziona(ra, ca, riga, colonna);
        modello_->SpostaCellaAttiva(ra, ca);
        // Written after the model calls, so this corner stands over whatever the selection
        // signal's handler worked out meanwhile.
        riga_estremo_ = riga;
        colonna_estremo_ = colonna;
    } else {
        modello_->ImpostaCellaAttiva(riga, colonna);
    }
    MostraCella(riga, colonna);
}

void FoglioVista::Muovi(int righe, int colonne, bool estendi)
{
    // An extension goes on from the moving corner, a plain move from the active cell. With rows 2
    // to 5 selected and row 2 active, Shift and down lead to row 6, while down alone leads to row
    // 3.
    if (estendi)
        VaiA(riga_estremo_ + righe, colonna_estremo_ + colonne, true);
    else
        VaiA(modello_->RigaAttiva() + righe, modello_->ColonnaAttiva() + colonne, false);
}

// Ctrl and an arrow: to the end of the run of filled cells, or to the
// next filled cell, or to the sheet's edge.
void FoglioVista::FineDati(int& riga, int& colonna, int dr, int dc) const
{
    // With rows 1 to 5 and 9 filled, going down from row 1 stops at 5, from 5 it stops at 9, and
    // from 9 it runs to the last row. At the edge of the sheet the arguments stay as they are.
    auto piena = [this](int r, int c) { return modello_->Contenuto(r, c) != FoglioContenuto::Vuota; };
    auto dentro = [](int r, int c) { return r >= 1 && r <= FoglioMaxRighe && c >= 1 && c <= FoglioMaxColonne; };
    int r = riga + dr, c = colonna + dc;
    if (!dentro(r, c))
        return;
    if (piena(riga, colonna) && piena(r, c)) {
        while (dentro(r + dr, c + dc) && piena(r + dr, c + dc)) {
            r += dr;
            c += dc;
        }
    } else {
        while (dentro(r + dr, c + dc) && !piena(r, c)) {
            r += dr;
            c += dc;
        }
    }
    riga = r;
    colonna = c;
}

void FoglioVista::keyPressEvent(QKeyEvent* evento)
{
    const bool shift = evento->modifiers() & Qt::ShiftModifier;
    const bool ctrl = evento->modifiers() & Qt::ControlModifier;
    // The page step is what AggiornaBarre last counted, so a page key moves by the rows in view
    // less one.
    const int visibili = std::max(1, verticalScrollBar()->pageStep());
    if (evento->matches(QKeySequence::Copy)) {
        Copia();
        return;
    }
    if (evento->matches(QKeySequence::Cut)) {
        Taglia();
        return;
    }
    if (evento->matches(QKeySequence::Paste)) {
        Incolla();
        return;
    }
    if (evento->matches(QKeySequence::SelectAll)) {
        // Leaves the view where it is, as MostraCella is not called.
        modello_->Seleziona(1, 1, FoglioMaxRighe, FoglioMaxColonne);
        return;
    }
    int dr = 0, dc = 0;
    switch (evento->key()) {
    case Qt::Key_Up:
        dr = -1;
        break;
    case Qt::Key_Down:
        dr = 1;
        break;
    case Qt::Key_Left:
        dc = -1;
        break;
    case Qt::Key_Right:
        dc = 1;
        break;
    case Qt::Key_PageUp:
        Muovi(-visibili, 0, shift);
        return;
    case Qt::Key_PageDown:
        Muovi(visibili, 0, shift);
        return;
    case Qt::Key_Home:
        // Ctrl goes to the first cell. Without it only the column changes, and with Shift the row
        // is that of the moving corner, so a selection of several rows keeps its height.
        if (ctrl)
            VaiA(1, 1, shift);
        else
            VaiA(shift ? riga_estremo_ : modello_->RigaAttiva(), 1, shift);
        return;
    case Qt::Key_End:
        if (ctrl)
            VaiA(std::max(1, modello_->UltimaRiga()), std::max(1, modello_->UltimaColonna()), shift);
        return;
    case Qt::Key_Tab:
        Muovi(0, 1, false);
        return;
    case Qt::Key_Backtab:
        Muovi(0, -1, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Muovi(shift ? -1 : 1, 0, false);
        return;
    case Qt::Key_F2:
        Modifica();
        return;
    case Qt::Key_Delete: {
        const FoglioArea s = modello_->Selezione();
        modello_->Cancella(s.riga1, s.colonna1, s.riga2, s.colonna2, 3);
        emit modificatoDallUtente();
        return;
    }
    // Opens the editor empty; the cell itself changes only when the edit is confirmed, so Esc
    // still keeps the old content.
    case Qt::Key_Backspace:
        Modifica(QString());
        return;
    default:
        break;
    }
    if (dr || dc) {
        if (ctrl) {
            // With Shift the search starts from the moving corner, so repeated presses extend the
            // selection from one run of data to the next.
            int r = shift ? riga_estremo_ : modello_->RigaAttiva();
            int c = shift ? colonna_estremo_ : modello_->ColonnaAttiva();
            FineDati(r, c, dr, dc);
            VaiA(r, c, shift);
        } else {
            Muovi(dr, dc, shift);
        }
        return;
    }
    const QString testo = evento->text();
    // A printable character starts an edit that replaces the content. With Ctrl or Alt held it is
    // left to the base class, since it is then a command and not text.
    if (!testo.isEmpty() && testo.at(0).isPrint() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Modifica(testo);
        return;
    }
    QAbstractScrollArea::keyPressEvent(evento);
}

void FoglioVista::inputMethodEvent(QInputMethodEvent* evento)
{
    // Text composed by an input method comes here and not as key presses. Only the committed part
    // opens the editor; text still being composed is not shown.
    if (!evento->commitString().isEmpty())
        Modifica(evento->commitString());
    evento->accept();
}

// With false as the answer QWidget passes the key on to keyPressEvent, which does the moving.
bool FoglioVista::focusNextPrevChild(bool)
{
    // Tab moves between cells, not out of the sheet.
    return false;
}

// ---- Mouse -----------------------------------------------------------------------

void FoglioVista::mousePressEvent(QMouseEvent* evento)
{
    // An open edit is settled before the click counts. If the model refuses the text, the click is
    // dropped and the editor stays on its cell.
    if (StaModificando() && !ConfermaModifica())
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pt = evento->position().toPoint();
    const bool shift = evento->modifiers() & Qt::ShiftModifier;
    const auto [riga, colonna] = CellaIn(pt);

    if (evento->button() == Qt::RightButton) {
        // A right click inside the selection keeps it, so the menu can act on all of it; outside,
        // the cell under the pointer becomes the active one first.
        if (riga > 0 && colonna > 0 && !modello_->Selezione().Contiene(riga, colonna))
            modello_->ImpostaCellaAttiva(riga, colonna);
        emit menuRichiesto(evento->globalPosition().toPoint());
        return;
    }
    if (evento->button() != Qt::LeftButton)
        return;

    // Edges are tested before headings, because the strip that grabs an edge lies inside the
    // heading and would otherwise select the column.
    if (const int c = BordoColonna(pt)) {
        trascina_ = Trascina::LarghezzaColonna;
        misura_indice_ = c;
        misura_origine_ = pt.x();
        // The size and the pointer's place at the start are kept, and each move computes from
        // them, so rounding does not build up during the drag.
        misura_iniziale_ = modello_->LarghezzaColonna(c);
        return;
    }
    if (const int r = BordoRiga(pt)) {
        trascina_ = Trascina::AltezzaRiga;
        misura_indice_ = r;
        misura_origine_ = pt.y();
        misura_iniziale_ = modello_->AltezzaRiga(r);
        return;
    }
    if (riga == 0 && colonna == 0) {
        modello_->Seleziona(1, 1, FoglioMaxRighe, FoglioMaxColonne);
        return;
    }
    if (riga == 0) { // a column heading
        trascina_ = Trascina::Colonne;
        // Shift stretches the columns from the active one to the one clicked; a plain click starts
        // at the clicked column.
        const int da = shift ? modello_->ColonnaAttiva() : colonna;
        if (!shift)
            modello_->ImpostaCellaAttiva(PrimaRiga(), colonna);
        // Read after a plain click has moved the active cell, then put back after Seleziona. The
        // selection begins at row 1, but the active cell stays at the first visible row, where the
        // user can see it.
        const int ra = modello_->RigaAttiva(), ca = modello_->ColonnaAttiva();
        modello_->Seleziona(1, da, FoglioMaxRighe, colonna);
        modello_->SpostaCellaAttiva(ra, ca);
        return;
    }
    if (colonna == 0) { // a row heading
        trascina_ = Trascina::Righe;
        const int da = shift ? modello_->RigaAttiva() : riga;
        if (!shift)
            modello_->ImpostaCellaAttiva(riga, PrimaColonna());
        const int ra = modello_->RigaAttiva(), ca = modello_->ColonnaAttiva();
        modello_->Seleziona(da, 1, riga, FoglioMaxColonne);
        modello_->SpostaCellaAttiva(ra, ca);
        return;
    }
    trascina_ = Trascina::Celle;
    VaiA(riga, colonna, shift);
}

void FoglioVista::mouseMoveEvent(QMouseEvent* evento)
{
    const QPoint pt = evento->position().toPoint();
    if (trascina_ == Trascina::Niente) {
        // With no button action under way a move only chooses the cursor, by the same edge tests
        // that a press uses.
        if (BordoColonna(pt))
            viewport()->setCursor(Qt::SplitHCursor);
        else if (BordoRiga(pt))
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        return;
    }
    const double s = Scala();
    if (trascina_ == Trascina::LarghezzaColonna) {
        // Pixels are turned back into twips. At 1/15 pixel per twip, 10 pixels to the right add
        // 150, so 960 becomes 1110. Dragging past the left edge stops at 0, which hides the
        // column.
        const int nuova = std::max(0, static_cast<int>(std::lround(misura_iniziale_ + (pt.x() - misura_origine_) / s)));
        modello_->ImpostaLarghezzaColonne(misura_indice_, misura_indice_, nuova);
        return;
    }
    if (trascina_ == Trascina::AltezzaRiga) {
        const int nuova = std::max(0, static_cast<int>(std::lround(misura_iniziale_ + (pt.y() - misura_origine_) / s)));
        modello_->ImpostaAltezzaRighe(misura_indice_, misura_indice_, nuova);
        return;
    }
    // Dragging past an edge scrolls the sheet one step.
    if (pt.y() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    else if (pt.y() < AltezzaIntestazione() && trascina_ != Trascina::Colonne)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    // During a drag along the row numbers the pointer is left of the cells all the time, so that
    // side must not scroll; the column names are exempt from scrolling up for the same reason.
    if (pt.x() > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
    else if (pt.x() < LarghezzaIntestazione() && trascina_ != Trascina::Righe)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 1);
    // Kept inside the cell area, so CellaIn gives a real row and column and never the 0 of a
    // heading.
    const QPoint dentro(std::clamp(pt.x(), LarghezzaIntestazione(), viewport()->width() - 1),
                        std::clamp(pt.y(), AltezzaIntestazione(), viewport()->height() - 1));
    const auto [riga, colonna] = CellaIn(dentro);
    const int ra = modello_->RigaAttiva(), ca = modello_->ColonnaAttiva();
    if (trascina_ == Trascina::Colonne)
        modello_->Seleziona(1, ca, FoglioMaxRighe, colonna);
    else if (trascina_ == Trascina::Righe)
        modello_->Seleziona(ra, 1, riga, FoglioMaxColonne);
    else
        modello_->Seleziona(ra, ca, riga, colonna);
    modello_->SpostaCellaAttiva(ra, ca);
}

void FoglioVista::mouseReleaseEvent(QMouseEvent*)
{
    // A column or a row resized changes how the sheet looks, not what its
    // cells hold: no edit of the user's.
    trascina_ = Trascina::Niente;
}

void FoglioVista::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    const QPoint pt = evento->position().toPoint();
    // A double click on an edge fits the column to its contents from row 1 to the last row;
    // elsewhere on the headings it does nothing.
    if (const int c = BordoColonna(pt)) {
        modello_->LarghezzaAutomatica(1, c, std::max(1, modello_->UltimaRiga()), c, true);
        return;
    }
    const auto [riga, colonna] = CellaIn(pt);
    if (riga > 0 && colonna > 0) {
        modello_->ImpostaCellaAttiva(riga, colonna);
        Modifica();
    }
}

// ---- Editing ----------------------------------------------------------------------

bool FoglioVista::StaModificando() const
{
    return editor_->isVisible();
}

void FoglioVista::Modifica()
{
    // The cell is remembered here, because the active cell can change while the editor is open and
    // the text must still go back where it came from.
    riga_editor_ = modello_->RigaAttiva();
    colonna_editor_ = modello_->ColonnaAttiva();
    testo_originale_ = modello_->TestoInserimento(riga_editor_, colonna_editor_);
    editor_da_digitazione_ = false;
    MostraCella(riga_editor_, colonna_editor_);
    // PosizionaEditor does nothing while the editor is hidden, so the signal of this setText has
    // no effect and the call after show() is the one that places it.
    editor_->setText(testo_originale_);
    editor_->show();
    PosizionaEditor();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->end(false);
}

void FoglioVista::Modifica(const QString& testo)
{
    // Must come first: it clears the typing flag and fills the editor with the cell's own text,
    // and both are then replaced. testo_originale_ keeps the cell's text, so typing the same
    // content again counts as no change.
    Modifica();
    editor_da_digitazione_ = true;
    editor_->setText(testo);
    editor_->end(false);
}

void FoglioVista::PosizionaEditor()
{
    if (!editor_->isVisible())
        return;
    // The editor takes the cell's font and colours at the current zoom, so the text looks much the
    // same while it is edited.
    const FoglioStile s = modello_->Stile(riga_editor_, colonna_editor_);
    QFont f = FoglioFont(s.carattere, Scala());
    editor_->setFont(f);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, s.motivo == 1 ? FoglioColore(s.colore_primo_piano) : QColor(Qt::white));
    pal.setColor(QPalette::Text, FoglioColore(s.carattere.colore));
    editor_->setPalette(pal);
    QRect r = RettangoloCella(riga_editor_, colonna_editor_);
    // At least as wide as the cell, wider if the text needs it, but not past the viewport. A cell
    // of 64 pixels at x 100 with a text needing 212, in a viewport of 250, gets 150.
    const int necessaria = editor_->fontMetrics().horizontalAdvance(editor_->text()) + 12;
    r.setWidth(std::max(r.width(), std::min(necessaria, viewport()->width() - r.left())));
    r.setHeight(std::max(r.height(), editor_->fontMetrics().height() + 2));
    editor_->setGeometry(r);
}

bool FoglioVista::ConfermaModifica()
{
    // True means that nothing is pending any more, also when no edit was open; false means that
    // the text was refused and the editor is still there.
    if (!StaModificando())
        return true;
    const QString testo = editor_->text();
    // Unchanged text is not written back, so opening a cell and leaving it does not mark the sheet
    // as modified.
    if (testo != testo_originale_) {
        if (!modello_->ImpostaDaInserimento(riga_editor_, colonna_editor_, testo)) {
            emit inserimentoRifiutato();
            editor_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        emit modificatoDallUtente();
    }
    editor_->hide();
    setFocus(Qt::OtherFocusReason);
    return true;
}

void FoglioVista::AnnullaModifica()
{
    // Hidden before the focus moves: the filter confirms on a loss of focus only while the editor
    // is visible, and the dropped text would otherwise be stored.
    editor_->hide();
    setFocus(Qt::OtherFocusReason);
}

bool FoglioVista::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == editor_) {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const bool shift = k->modifiers() & Qt::ShiftModifier;
            switch (k->key()) {
            case Qt::Key_Return:
            // The key is consumed even when the text is refused, and the active cell moves only
            // after a successful confirmation.
            case Qt::Key_Enter:
                if (ConfermaModifica())
                    Muovi(shift ? -1 : 1, 0, false);
                return true;
            case Qt::Key_Tab:
                if (ConfermaModifica())
                    Muovi(0, 1, false);
                return true;
            case Qt::Key_Backtab:
                if (ConfermaModifica())
                    Muovi(0, -1, false);
                return true;
            case Qt::Key_Escape:
                AnnullaModifica();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                // In an edit begun by typing, up and down finish it and move on, as in filling a
                // list. In one opened with F2 or a double click they are left to the line edit.
                if (editor_da_digitazione_) {
                    if (ConfermaModifica())
                        Muovi(k->key() == Qt::Key_Up ? -1 : 1, 0, false);
                    return true;
                }
                break;
            default:
                break;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            auto* f = static_cast<QFocusEvent*>(evento);
            // A menu or another window taking the keyboard for a moment
            // leaves the edit open; any other move of the focus confirms it.
            if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason && StaModificando()
                && editor_->text() != testo_originale_)
                ConfermaModifica();
            else if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason)
                editor_->hide();
        }
    }
    return QAbstractScrollArea::eventFilter(oggetto, evento);
}

bool FoglioVista::viewportEvent(QEvent* evento)
{
    // During a drag the pointer may leave the viewport, and the resize cursor has to last until
    // the button is released.
    if (evento->type() == QEvent::Leave && trascina_ == Trascina::Niente)
        viewport()->unsetCursor();
    return QAbstractScrollArea::viewportEvent(evento);
}

// ---- Clipboard -----------------------------------------------------------------------

void FoglioVista::Copia()
{
    // While a cell is being edited the clipboard commands act on the text in the editor, not on
    // the selected cells.
    if (StaModificando()) {
        editor_->copy();
        return;
    }
    FoglioArea s = modello_->Selezione();
    // Whole rows or columns go only as far as the sheet is used.
    if (s.riga1 == 1 && s.riga2 == FoglioMaxRighe)
        s.riga2 = std::max(1, modello_->UltimaRigaUsata());
    if (s.colonna1 == 1 && s.colonna2 == FoglioMaxColonne)
        s.colonna2 = std::max(1, modello_->UltimaColonnaUsata());
    QStringList righe;
    // Plain text for other programs: tabs between cells and a line feed after every row, the last
    // included.
    for (int r = s.riga1; r <= s.riga2; ++r) {
        QStringList celle;
        for (int c = s.colonna1; c <= s.colonna2; ++c)
            celle << modello_->Testo(r, c);
        righe << celle.join(u'\t');
    }
    // Text and block are stored together, since Incolla trusts the block only as long as its text
    // is the one on the clipboard.
    Appunti& a = AppuntiFoglio();
    a.testo = righe.join(u'\n') + u'\n';
    a.blocco = modello_->Copia(s);
    QApplication::clipboard()->setText(a.testo);
}

void FoglioVista::Taglia()
{
    if (StaModificando()) {
        editor_->cut();
        return;
    }
    // The copy has to come before the cells are cleared. It stops at the used part of whole rows
    // or columns, while the clearing covers the full selection.
    Copia();
    const FoglioArea s = modello_->Selezione();
    modello_->Cancella(s.riga1, s.colonna1, s.riga2, s.colonna2, 1);
    emit modificatoDallUtente();
}

void FoglioVista::Incolla()
{
    if (StaModificando()) {
        editor_->paste();
        return;
    }
    const int riga = modello_->RigaAttiva(), colonna = modello_->ColonnaAttiva();
    const QString testo = QApplication::clipboard()->text();
    const Appunti& a = AppuntiFoglio();
    int righe = 0, colonne = 0;
    // The program's own copy is still current, so the block goes in whole; text from elsewhere is
    // split into cells below.
    if (!a.testo.isEmpty() && testo == a.testo && a.blocco.righe > 0) {
        modello_->Incolla(a.blocco, riga, colonna);
        righe = a.blocco.righe;
        colonne = a.blocco.colonne;
    } else if (!testo.isEmpty()) {
        QString t = testo;
        t.remove(u'\r');
        // The final line feed ends the last row and does not begin another. Two lines of two and
        // one fields, with their line feeds, give 2 rows and 2 columns to select.
        if (t.endsWith(u'\n'))
            t.chop(1);
        const QStringList linee = t.split(u'\n');
        for (int i = 0; i < linee.size() && riga + i <= FoglioMaxRighe; ++i) {
            const QStringList campi = linee[i].split(u'\t');
            // Fields are read as if typed, so numbers and formulas are recognised as in the
            // editor; one that is refused is kept as text, so the paste goes on. What falls beyond
            // the sheet's edge is left out.
            for (int j = 0; j < campi.size() && colonna + j <= FoglioMaxColonne; ++j)
                if (!modello_->ImpostaDaInserimento(riga + i, colonna + j, campi[j]))
                    modello_->ImpostaTesto(riga + i, colonna + j, campi[j]);
            colonne = std::max(colonne, static_cast<int>(campi.size()));
        }
        righe = static_cast<int>(linee.size());
    } else {
        // An empty clipboard, or one without text, changes nothing and sends no signal.
        return;
    }
    modello_->Seleziona(riga, colonna, riga + righe - 1, colonna + colonne - 1);
    emit modificatoDallUtente();
}

} // namespace zp
