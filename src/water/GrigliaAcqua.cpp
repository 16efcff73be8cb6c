#include "water/GrigliaAcqua.h"

#include <QHeaderView>
#include <QPainter>

namespace zp {

// The footer line: drawn over the margin the grid keeps under its rows.
class PiedeGrigliaAcqua : public QWidget {
public:
    explicit PiedeGrigliaAcqua(GrigliaAcqua* griglia) : QWidget(griglia), griglia_(griglia)
    {
        setObjectName(QStringLiteral("Piede"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        QHeaderView* intestazione = griglia_->horizontalHeader();
        const std::vector<QString>& testi = griglia_->testi_piede_;
        for (int c = 0; c < int(testi.size()); ++c) {
            if (griglia_->isColumnHidden(c) || testi[size_t(c)].isEmpty())
                continue;
            // A total wider than its column is drawn whole, growing to the left.
            const int larghezza = std::max(intestazione->sectionSize(c), fontMetrics().horizontalAdvance(testi[size_t(c)]) + 7);
            const int destra = intestazione->sectionViewportPosition(c) + intestazione->sectionSize(c);
            const QRect cella(destra - larghezza, 1, larghezza, height() - 1);
            p.drawText(cella.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, testi[size_t(c)]);
        }
    }

private:
    GrigliaAcqua* griglia_;
};

GrigliaAcqua::GrigliaAcqua(QWidget* genitore) : QTableWidget(genitore)
{
    piede_ = new PiedeGrigliaAcqua(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, piede_, qOverload<>(&QWidget::update));
    updateGeometries();
}

void GrigliaAcqua::ImpostaPiede(int colonna, const QString& testo)
{
    if (colonna < 0)
        return;
    if (int(testi_piede_.size()) <= colonna)
        testi_piede_.resize(size_t(colonna) + 1);
    testi_piede_[size_t(colonna)] = testo;
    piede_->update();
}

QString GrigliaAcqua::Piede(int colonna) const
{
    if (colonna < 0 || colonna >= int(testi_piede_.size()))
        return QString();
    return testi_piede_[size_t(colonna)];
}

void GrigliaAcqua::SvuotaPiedi()
{
    testi_piede_.clear();
    piede_->update();
}

void GrigliaAcqua::resizeEvent(QResizeEvent* evento)
{
    QTableWidget::resizeEvent(evento);
    PosizionaPiede();
}

int GrigliaAcqua::AltezzaPiede() const
{
    return fontMetrics().height() + 8;
}

void GrigliaAcqua::updateGeometries()
{
    // The table keeps margins around its viewport for its headers; the
    // footer takes one line more at the bottom.
    QTableWidget::updateGeometries();
    if (!piede_)
        return;
    const QMargins margini = viewportMargins();
    if (margini.bottom() != AltezzaPiede())
        setViewportMargins(margini.left(), margini.top(), margini.right(), AltezzaPiede());
    PosizionaPiede();
}

void GrigliaAcqua::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (dx != 0)
        piede_->update();
}

void GrigliaAcqua::PosizionaPiede()
{
    if (!piede_)
        return;
    const QRect area = viewport()->geometry();
    piede_->setGeometry(area.left(), area.bottom() + 1, area.width(), AltezzaPiede());
}

} // namespace zp
