/*
 * Draws print pages, laid out in millimetres, on any painter, and makes images and PDF files from
 * them. DisegnaPagina does the drawing for every output; its callers only choose the pixels to the
 * millimetre and the origin. For a PDF, DisegnaSu goes through copies and pages on the writer, and
 * the version that takes a file name collects the result in memory before ScriviFileIntero puts it
 * in place.
 */
#include "platform/StampaDisegno.h"
#include "platform/ScritturaFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace zp {

namespace {

// Resolution of the PDF files written.
constexpr int kDpiPdf = 7200;

Qt::Alignment AllineamentoQt(AllineamentoStampa a)
{
    switch (a) {
    case AllineamentoStampa::Centro:
        return Qt::AlignHCenter;
    case AllineamentoStampa::Destra:
        return Qt::AlignRight;
    case AllineamentoStampa::Sinistra:
        break;
    }
    return Qt::AlignLeft;
}

QPageLayout LayoutPagina(const QSizeF& dimensione)
{
    // QPageLayout expects the upright size and turns it by the orientation: a sheet of 297 x 210
    // mm is passed as 210 x 297 with Landscape. Passing the wide size with Landscape would turn it
    // twice.
    const bool orizzontale = dimensione.width() > dimensione.height();
    const QSizeF verticale = orizzontale ? dimensione.transposed() : dimensione;
    return QPageLayout(QPageSize(verticale, QPageSize::Millimeter), orizzontale ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Draws every page on a paged device, the sheet filling the page.
template <class Dispositivo> bool DisegnaSu(const DocumentoStampa& documento, Dispositivo& dispositivo,
                                            int copie)
{
    QPainter painter;
    bool prima = true;
    for (int copia = 0; copia < std::max(copie, 1); ++copia) {
        for (const PaginaStampa& pagina : documento.pagine()) {
            // The layout must be set before begin or newPage, since it applies to the page started
            // next; pages of one document may thus differ in size.
            dispositivo.setPageLayout(LayoutPagina(pagina.dimensione));
            if (prima) {
                if (!painter.begin(&dispositivo))
                    return false;
                prima = false;
            } else if (!dispositivo.newPage()) {
                painter.end();
                return false;
            }
            // Measured on the page the device really has, because QPageSize may snap a size close
            // to a standard one to that standard.
            const QRect pixel = dispositivo.pageLayout().fullRectPixels(dispositivo.resolution());
            const double pixelPerMm = pixel.width() / pagina.dimensione.width();
            DisegnaPagina(painter, pagina, pixelPerMm);
        }
    }
    // No page was drawn, so the painter was never begun: an empty document counts as a failure.
    if (prima)
        return false;
    return painter.end();
}

} // namespace

void DisegnaPagina(QPainter& painter, const PaginaStampa& pagina, double pixelPerMm, const QPointF& origine)
{
    painter.save();
    const auto px = [&](const QPointF& mm) { return origine + mm * pixelPerMm; };
    const auto rect = [&](const QRectF& mm) {
        return QRectF(px(mm.topLeft()), mm.size() * pixelPerMm);
    };
    // Nothing is drawn outside the sheet, even text wider than its box, which Qt::TextDontClip
    // lets run on. The save and restore around the drawing give the caller back its own clip.
    painter.setClipRect(rect(QRectF(QPointF(0, 0), pagina.dimensione)));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Fonts are given in points; the device turns points into its own
    // pixels, and the page is drawn at pixelPerMm: the ratio between the two
    // is the font's scale.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // At 96 dpi, 3.78 pixels to the millimetre give a scale of 1; at a zoom of 200 % it is 2, and
    // a 12 point font is set at 24.
    const double scalaCaratteri = pixelPerMm * 25.4 / dpi;

    // Elements are painted in list order, so a later one covers an earlier one where they overlap.
    for (const ElementoStampa& elemento : pagina.elementi) {
        if (const auto* r = std::get_if<RiempimentoStampa>(&elemento)) {
            painter.fillRect(rect(r->riquadro), r->colore);
        } else if (const auto* i = std::get_if<ImmagineStampa>(&elemento)) {
            painter.drawImage(rect(i->riquadro), i->immagine);
        } else if (const auto* l = std::get_if<LineaStampa>(&elemento)) {
            QPen penna(l->colore);
            penna.setWidthF(l->spessore * pixelPerMm);
            // The square cap carries the line half its thickness past each end, so two lines that
            // meet at a corner leave no notch.
            penna.setCapStyle(Qt::SquareCap);
            painter.setPen(penna);
            painter.drawLine(QLineF(px(l->linea.p1()), px(l->linea.p2())));
        } else if (const auto* t = std::get_if<TestoStampa>(&elemento)) {
            if (t->testo.isEmpty())
                continue;
            QFont f = t->carattere.font();
            f.setPointSizeF(f.pointSizeF() * scalaCaratteri);
            painter.setFont(f);
            painter.setPen(t->colore);
            painter.drawText(rect(t->riquadro),
                             static_cast<int>(AllineamentoQt(t->allineamento) | Qt::AlignTop | Qt::TextDontClip |
                                              Qt::TextSingleLine),
                             t->testo);
        }
    }
    painter.restore();
}

QImage ImmagineDellaPagina(const PaginaStampa& pagina, double dpi)
{
    const double pixelPerMm = dpi / 25.4;
    QImage immagine(QSize(static_cast<int>(std::ceil(pagina.dimensione.width() * pixelPerMm)),
                          static_cast<int>(std::ceil(pagina.dimensione.height() * pixelPerMm))),
                    QImage::Format_RGB32);
    // Dots per metre: 300 dpi gives 11811. The painter reads its dpi from this value, so the font
    // scale in DisegnaPagina comes out close to 1.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    immagine.setDotsPerMeterX(dpm);
    immagine.setDotsPerMeterY(dpm);
    immagine.fill(Qt::white);
    QPainter painter(&immagine);
    painter.setRenderHint(QPainter::Antialiasing);
    DisegnaPagina(painter, pagina, pixelPerMm);
    painter.end();
    return immagine;
}

// Pages are repeated as whole sets: 2 copies of 3 pages come out as 1 2 3 1 2 3. After a failure
// the destination may already hold part of a PDF.
bool Scrivi_pdf(const DocumentoStampa& documento, QIODevice& destinazione, QString* errore, int copie)
{
    QPdfWriter pdf(&destinazione);
    pdf.setResolution(kDpiPdf);
    pdf.setCreator(QStringLiteral("Zeplano"));
    if (!DisegnaSu(documento, pdf, copie)) {
        if (errore)
            *errore = QStringLiteral("Il documento PDF non può essere creato");
        return false;
    }
    return true;
}

bool Scrivi_pdf(const DocumentoStampa& documento, const QString& file, QString* errore)
{
    // The PDF is made in memory and written in one piece, so that a write
    // cut short (a full disk) is seen and leaves the old file as it was.
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    // A failure here returns before the file on disk is touched, with the reason already in
    // errore.
    if (!Scrivi_pdf(documento, static_cast<QIODevice&>(memoria), errore))
        return false;
    memoria.close();
    return ScriviFileIntero(file, memoria.data(), errore);
}

} // namespace zp
