// The word processor's document laid out on its pages: page count, drawing
// one page on any device (printer, preview picture) at a scale, and the
// order of the sheets of a print.
#pragma once

#include "documents/DocumentoZwd.h"

#include <QFont>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;

namespace zp {

// Pixels per inch of the reference layout: a page is laid out once at this
// resolution and drawn scaled on each device.
constexpr double kDpiImpaginazione = 96.0;

class ImpaginaDocumento {
public:
    // A copy of the document (pictures included) laid out on the page.
    ImpaginaDocumento(const QTextDocument& documento, const PaginaDocumento& pagina);
    ~ImpaginaDocumento();

    int Pagine() const;
    // Size of a page in pixels of the reference layout.
    double LarghezzaPagina() const;
    double AltezzaPagina() const;

    // Draws page `numero` (from 1) with its top-left corner at the painter's
    // origin; `scala` is the device's pixels per reference pixel. A page
    // beyond the last draws nothing.
    void Disegna(QPainter& pittore, int numero, double scala) const;

private:
    std::unique_ptr<QTextDocument> copia_;
    double larghezza_ = 0, altezza_ = 0;
};

// A copy of the document with its pictures, for a merge or a print that
// must leave the document as it is.
std::unique_ptr<QTextDocument> Copia_documento(const QTextDocument& documento);

// Pixels of the reference layout for a length in twips.
double Pixel_pagina(int32_t twips);

// The sheets of a print: pages da..a for each copy in turn (2..3 in 2 copies
// gives 2, 3, 2, 3). Empty when the range is empty or there are no copies.
std::vector<int> Sequenza_stampa(int da, int a, int copie);

// Prints the pages in the order given, each on its own sheet, on the device
// (a printer or a PDF writer), at the print scale in percent. False when the
// device cannot be painted on.
bool Stampa_pagine(const QTextDocument& documento, const PaginaDocumento& pagina, QPagedPaintDevice& dispositivo,
                   const std::vector<int>& pagine, int scala_percento);

} // namespace zp
