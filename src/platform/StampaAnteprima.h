// Print layer: the print surface of the preview. It holds a print document
// and shows one of its pages at a zoom, in a scrollable view: the page at
// its real size on the screen at 100 %.
#pragma once

#include "platform/StampaDocumento.h"

#include <QScrollArea>

namespace zp {

class StampaAnteprima : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kZoomMinimo = 10;
    static constexpr int kZoomMassimo = 500;

    explicit StampaAnteprima(QWidget* parent = nullptr);

    // The document shown. The view follows it as it grows.
    DocumentoStampa& documento() { return documento_; }
    const DocumentoStampa& documento() const { return documento_; }

    // Zoom in percent. A zoom outside kZoomMinimo to kZoomMassimo is refused
    // (false) and the zoom stays as it was.
    int zoom() const { return zoom_; }
    bool impostaZoom(int percento);

    // The page shown, from 1; a number outside the document shows the
    // nearest page.
    int paginaMostrata() const { return pagina_; }
    void mostraPagina(int numero);
    int numeroPagine() const { return documento_.numeroPagine(); }

    // Pixels to the millimetre at which the page is shown.
    double pixelPerMm() const;

signals:
    // The number of pages of the document changed (while it is built) or
    // the document ended.
    void pagineCambiate(int numero);

private:
    class Foglio;
    void aggiorna();

    DocumentoStampa documento_;
    Foglio* foglio_ = nullptr;
    int zoom_ = 100;
    int pagina_ = 1;
};

} // namespace zp
