/*
 * Keeps the texts in a vector indexed by column and paints them in a strip below the table's
 * viewport. Setters only store and ask for a repaint; painting takes each rectangle from
 * AreaTesto, which reads the header's current geometry, so no position is cached. Altezza gives
 * the room that Riserva reserves and Posiziona fills.
 */
#include "platform/PiedeColonne.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include <algorithm>

namespace zp {

namespace {
// Room left and right of a text inside its cell.
constexpr int kRientroSinistro = 3;
constexpr int kRientroDestro = 4;
} // namespace

PiedeColonne::PiedeColonne(QTableView* vista) : QWidget(vista), vista_(vista)
{
    setObjectName(QStringLiteral("Piede"));
    // A new column width moves the right edges the texts align to.
    connect(vista->horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
}

void PiedeColonne::ImpostaTesto(int colonna, const QString& testo)
{
    if (colonna < 0)
        return;
    // Columns skipped over get empty texts, which are not drawn.
    if (static_cast<int>(testi_.size()) <= colonna)
        testi_.resize(static_cast<std::size_t>(colonna) + 1);
    testi_[static_cast<std::size_t>(colonna)] = testo;
    update();
}

QString PiedeColonne::Testo(int colonna) const
{
    if (colonna < 0 || colonna >= static_cast<int>(testi_.size()))
        return QString();
    return testi_[static_cast<std::size_t>(colonna)];
}

void PiedeColonne::Svuota()
{
    testi_.clear();
    update();
}

int PiedeColonne::Altezza() const
{
    // isHidden, unlike !isVisible, is false before the window is first shown, so the line is
    // reserved already.
    return isHidden() ? 0 : vista_->fontMetrics().height() + 8;
}

void PiedeColonne::Riserva(const QMargins& attuali, const std::function<void(const QMargins&)>& imposta)
{
    // Setting margins can resize the viewport and lead back here; the comparison ends that loop.
    if (attuali.bottom() != Altezza())
        imposta(QMargins(attuali.left(), attuali.top(), attuali.right(), Altezza()));
    Posiziona();
}

void PiedeColonne::Posiziona()
{
    const QRect area = vista_->viewport()->geometry();
    setGeometry(area.left(), area.bottom() + 1, area.width(), Altezza());
}

QRect PiedeColonne::AreaTesto(int colonna) const
{
    const QString testo = Testo(colonna);
    if (testo.isEmpty() || vista_->isColumnHidden(colonna))
        return QRect();
    const QHeaderView* intestazione = vista_->horizontalHeader();
    const int larghezza = std::max(intestazione->sectionSize(colonna),
                                   fontMetrics().horizontalAdvance(testo) + kRientroSinistro + kRientroDestro);
    // A column at 100, 40 wide, with a 60-pixel text: 67 wide, ending at 140, so the text starts
    // at 76.
    const int destra = intestazione->sectionViewportPosition(colonna) + intestazione->sectionSize(colonna);
    return QRect(destra - larghezza, 1, larghezza, height() - 1).adjusted(kRientroSinistro, 0, -kRientroDestro, 0);
}

void PiedeColonne::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::ButtonText));
    for (int c = 0; c < static_cast<int>(testi_.size()); ++c) {
        const QRect area = AreaTesto(c);
        if (!area.isNull())
            p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, testi_[static_cast<std::size_t>(c)]);
    }
}

} // namespace zp
