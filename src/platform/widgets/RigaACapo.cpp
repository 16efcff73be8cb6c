/*
 * Places items left to right at their preferred sizes and starts a new line when the next would
 * pass the right edge. One pass, Disponi, both measures and places, so the height heightForWidth
 * gives for a width matches what setGeometry lays out. Items that report themselves empty, such as
 * hidden widgets, take no room. The layout owns its items until takeAt hands one back.
 */
#include "platform/widgets/RigaACapo.h"

#include <QWidget>
#include <algorithm>

namespace zp {

RigaACapo::RigaACapo(int spazio, QWidget* genitore) : QLayout(genitore), spazio_(spazio)
{
    setContentsMargins(0, 0, 0, 0);
}

RigaACapo::~RigaACapo()
{
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem* elemento = takeAt(0))
        delete elemento;
}

void RigaACapo::addItem(QLayoutItem* elemento)
{
    elementi_.append(elemento);
}

int RigaACapo::count() const
{
    return static_cast<int>(elementi_.size());
}

QLayoutItem* RigaACapo::itemAt(int indice) const
{
    return indice >= 0 && indice < elementi_.size() ? elementi_.at(indice) : nullptr;
}

QLayoutItem* RigaACapo::takeAt(int indice)
{
    return indice >= 0 && indice < elementi_.size() ? elementi_.takeAt(indice) : nullptr;
}

Qt::Orientations RigaACapo::expandingDirections() const
{
    return {};
}

bool RigaACapo::hasHeightForWidth() const
{
    return true;
}

int RigaACapo::heightForWidth(int larghezza) const
{
    return Disponi(QRect(0, 0, larghezza, 0), false);
}

QSize RigaACapo::minimumSize() const
{
    // The widest control: every other goes on to a line of its own.
    QSize minima;
    for (const QLayoutItem* elemento : elementi_)
        if (!elemento->isEmpty())
            minima = minima.expandedTo(elemento->minimumSize());
    const QMargins margini = contentsMargins();
    return minima + QSize(margini.left() + margini.right(), margini.top() + margini.bottom());
}

QSize RigaACapo::sizeHint() const
{
    // The whole row on one line.
    int larghezza = 0;
    int altezza = 0;
    int visibili = 0;
    for (const QLayoutItem* elemento : elementi_) {
        if (elemento->isEmpty())
            continue;
        const QSize voluta = elemento->sizeHint();
        larghezza += voluta.width();
        altezza = std::max(altezza, voluta.height());
        ++visibili;
    }
    // Gaps stand only between visible items: three give two gaps, and none must give 0, not a
    // negative width.
    larghezza += std::max(visibili - 1, 0) * spazio_;
    const QMargins margini = contentsMargins();
    return QSize(larghezza + margini.left() + margini.right(), altezza + margini.top() + margini.bottom());
}

void RigaACapo::setGeometry(const QRect& rettangolo)
{
    QLayout::setGeometry(rettangolo);
    Disponi(rettangolo, true);
}

int RigaACapo::Disponi(const QRect& rettangolo, bool disponi) const
{
    const QRect area = rettangolo.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int altezza_riga = 0;
    for (QLayoutItem* elemento : elementi_) {
        if (elemento->isEmpty())
            continue;
        const QSize voluta = elemento->sizeHint();
        // A line's first item stays even when wider than the area, or it would leave an empty line
        // above it. With width 100 and gap 2, items of 60 and 30 end at 92; one of 20 would start
        // at 94, so it wraps.
        if (x > area.x() && x + voluta.width() > area.x() + area.width()) {
            x = area.x();
            y += altezza_riga + spazio_;
            altezza_riga = 0;
        }
        if (disponi)
            elemento->setGeometry(QRect(QPoint(x, y), voluta));
        x += voluta.width() + spazio_;
        altezza_riga = std::max(altezza_riga, voluta.height());
    }
    const QMargins margini = contentsMargins();
    // y already counts the top margin, so only the bottom one is added.
    return y + altezza_riga - rettangolo.y() + margini.bottom();
}

} // namespace zp
