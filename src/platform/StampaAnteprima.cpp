/*
 * Shows one page of a print document as a white sheet on grey inside a scroll area. The inner
 * widget asks the view for the page and the scale, sizes itself from them and paints through
 * DisegnaPagina. A change of zoom, page or document ends in aggiorna, which resizes that widget
 * and repaints it.
 */
#include "platform/StampaAnteprima.h"

#include "platform/StampaDisegno.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace zp {

namespace {

// Grey space around the sheet, pixels.
constexpr int kBordoVista = 12;
// Also set as the scroll area's Dark colour, so the space outside the sheet widget matches the
// grey painted inside it.
const QColor kSfondoVista(128, 128, 128);
const QColor kOmbraVista(64, 64, 64);

} // namespace

// The sheet drawn at the zoom, with its shadow on the grey background.
class StampaAnteprima::Foglio : public QWidget {
public:
    explicit Foglio(StampaAnteprima* vista) : QWidget(vista), vista_(vista)
    {
        setAutoFillBackground(false);
    }

    // Looked up afresh at each call, as the document may grow between two paints; nullptr while it
    // has no page to show.
    const PaginaStampa* pagina() const
    {
        const auto& pagine = vista_->documento_.pagine();
        const int indice = vista_->pagina_ - 1;
        if (indice < 0 || indice >= static_cast<int>(pagine.size()))
            return nullptr;
        return &pagine[static_cast<size_t>(indice)];
    }

    QSizeF dimensioneFoglio() const
    {
        const PaginaStampa* p = pagina();
        return p ? p->dimensione : vista_->documento_.dimensioneFoglio();
    }

    QSize sizeHint() const override
    {
        const QSizeF mm = dimensioneFoglio();
        const double k = vista_->pixelPerMm();
        // Rounded up so that no part of a pixel is lost: 210 mm at 96 dpi and 100 % is 793.7
        // pixels, so 794, plus 24 for the two borders.
        return QSize(static_cast<int>(std::ceil(mm.width() * k)) + 2 * kBordoVista,
                     static_cast<int>(std::ceil(mm.height() * k)) + 2 * kBordoVista);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kSfondoVista);
        const QSizeF mm = dimensioneFoglio();
        const double k = vista_->pixelPerMm();
        const QRectF foglio(kBordoVista, kBordoVista, mm.width() * k, mm.height() * k);
        painter.fillRect(foglio.translated(4, 4), kOmbraVista);
        painter.fillRect(foglio, Qt::white);
        if (const PaginaStampa* p = pagina()) {
            painter.setRenderHint(QPainter::Antialiasing);
            DisegnaPagina(painter, *p, k, foglio.topLeft());
        }
    }

private:
    StampaAnteprima* vista_;
};

StampaAnteprima::StampaAnteprima(QWidget* parent) : QScrollArea(parent)
{
    QPalette tavolo = palette();
    tavolo.setColor(QPalette::Dark, kSfondoVista);
    setPalette(tavolo);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    foglio_ = new Foglio(this);
    setWidget(foglio_);
    setWidgetResizable(false);
    documento_.impostaNotifica([this] {
        // Keeps the page within the document before the redraw and the signal: page 5 of a
        // document now of 3 becomes 3, and with no pages it is 1.
        if (pagina_ > numeroPagine() || pagina_ < 1)
            pagina_ = std::max(1, std::min(pagina_, numeroPagine()));
        aggiorna();
        emit pagineCambiate(numeroPagine());
    });
    aggiorna();
}

double StampaAnteprima::pixelPerMm() const
{
    // At 96 dpi, 100 % gives about 3.78 pixels to the millimetre and 50 % about 1.89.
    return logicalDpiX() / 25.4 * zoom_ / 100.0;
}

bool StampaAnteprima::impostaZoom(int percento)
{
    if (percento < kZoomMinimo || percento > kZoomMassimo)
        return false;
    zoom_ = percento;
    aggiorna();
    return true;
}

void StampaAnteprima::mostraPagina(int numero)
{
    const int ultima = std::max(numeroPagine(), 1);
    pagina_ = std::clamp(numero, 1, ultima);
    aggiorna();
    verticalScrollBar()->setValue(0);
}

void StampaAnteprima::aggiorna()
{
    // The scroll area does not resize its widget, so the new size must be set here for the scroll
    // bars to follow the zoom.
    foglio_->resize(foglio_->sizeHint());
    foglio_->update();
}

} // namespace zp
