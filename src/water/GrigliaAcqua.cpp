#include "water/GrigliaAcqua.h"

namespace zp {

GrigliaAcqua::GrigliaAcqua(QWidget* genitore) : QTableWidget(genitore)
{
    piede_ = new PiedeColonne(this);
    updateGeometries();
}

void GrigliaAcqua::ImpostaPiede(int colonna, const QString& testo)
{
    piede_->ImpostaTesto(colonna, testo);
}

QString GrigliaAcqua::Piede(int colonna) const
{
    return piede_->Testo(colonna);
}

void GrigliaAcqua::SvuotaPiedi()
{
    piede_->Svuota();
}

void GrigliaAcqua::resizeEvent(QResizeEvent* evento)
{
    QTableWidget::resizeEvent(evento);
    if (piede_)
        piede_->Posiziona();
}

void GrigliaAcqua::updateGeometries()
{
    // The table keeps margins around its viewport for its headers; the
    // footer takes one line more at the bottom.
    QTableWidget::updateGeometries();
    if (piede_)
        piede_->Riserva(viewportMargins(), [this](const QMargins& margini) { setViewportMargins(margini); });
}

void GrigliaAcqua::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (piede_ && dx != 0)
        piede_->update();
}

} // namespace zp
