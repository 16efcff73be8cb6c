// The footer line of a table view: one text per column (the column totals),
// each right-aligned under its column and following the sideways scrolling,
// drawn in the margin the view keeps under its rows.
//
// A view gets one by deriving from ConPiedeColonne<its table class>, which
// creates the footer and keeps it in place as the view is resized and
// scrolled.
#pragma once

#include <QMargins>
#include <QRect>
#include <QResizeEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QTableView;

namespace zp {

class PiedeColonne : public QWidget {
    Q_OBJECT

public:
    explicit PiedeColonne(QTableView* vista);

    // A column's text; a negative column is ignored.
    void ImpostaTesto(int colonna, const QString& testo);
    QString Testo(int colonna) const;
    // Empties every text.
    void Svuota();

    // The height of the line; none while the footer is hidden.
    int Altezza() const;
    // The view's margins around its viewport with the footer's line at the
    // bottom, given to imposta when they differ from attuali; then places
    // the footer. imposta is the view's own setViewportMargins.
    void Riserva(const QMargins& attuali, const std::function<void(const QMargins&)>& imposta);
    // Places the footer under the view's viewport, as wide as it.
    void Posiziona();

    // Where a column's text is drawn, in the footer's coordinates: right-
    // aligned under the column and wide enough for the whole text, growing
    // to the left when the column is narrower (a total is never cut). Empty
    // for a hidden column or an empty text.
    QRect AreaTesto(int colonna) const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QTableView* vista_;
    std::vector<QString> testi_;
};

// A table view (QTableView or a class of its) with a footer line: the
// footer is created shown with the view and placed under its rows; the view
// reserves its line at the bottom of the viewport while it is shown.
template <class Tabella>
class ConPiedeColonne : public Tabella {
public:
    explicit ConPiedeColonne(QWidget* genitore = nullptr) : Tabella(genitore)
    {
        piede_ = new PiedeColonne(this);
    }

    // A column's footer text; a negative column is ignored.
    void ImpostaPiede(int colonna, const QString& testo) { piede_->ImpostaTesto(colonna, testo); }
    QString Piede(int colonna) const { return piede_->Testo(colonna); }
    // Empties every footer.
    void SvuotaPiedi() { piede_->Svuota(); }

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        Tabella::resizeEvent(evento);
        if (piede_)
            piede_->Posiziona();
    }
    void updateGeometries() override
    {
        // The view keeps margins around its viewport for its headers; the
        // footer takes one line more at the bottom.
        Tabella::updateGeometries();
        if (piede_)
            piede_->Riserva(this->viewportMargins(), [this](const QMargins& margini) { this->setViewportMargins(margini); });
    }
    void scrollContentsBy(int dx, int dy) override
    {
        Tabella::scrollContentsBy(dx, dy);
        if (piede_ && dx != 0)
            piede_->update();
    }

    PiedeColonne* piede_ = nullptr;
};

} // namespace zp
