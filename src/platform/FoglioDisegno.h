// Drawing the cells of the sheet, the same on screen and on paper: fills,
// grid lines, texts and numbers in their fonts and alignments, borders.
#pragma once

#include "platform/FoglioModello.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace zp {

// A colour of the program (red + 256 x green + 65536 x blue; -1 automatic).
QColor FoglioColore(int32_t colore, const QColor& automatico = Qt::black);
int32_t FoglioColoreDa(const QColor& colore);

// The font of a cell at `scala` device units per twip.
QFont FoglioFont(const FoglioCarattere& carattere, double scala);

struct FoglioDisegno {
    const FoglioModello* foglio = nullptr;
    // The block drawn, and the device position of its top-left corner.
    FoglioArea area;
    QPointF origine;
    // Device units per twip (at 96 dots an inch and 100 %, 1/15).
    double scala = 1.0 / 15.0;
    bool griglia = true;
    QColor colore_griglia = QColor(0xD0, 0xD7, 0xE5);
    // Texts may run into empty cells up to this edge (the visible or
    // printed part of the sheet).
    QRectF limite;

    double X(int colonna) const;  // left edge of a column of the block
    double Y(int riga) const;     // top edge of a row of the block
    QRectF Rettangolo(int riga, int colonna) const;

    void Disegna(QPainter& p) const;

private:
    void Sfondi(QPainter& p) const;
    void Griglia(QPainter& p) const;
    void Testi(QPainter& p) const;
    void Bordi(QPainter& p) const;
    // The stretch of columns a cell's text may use: itself, and the empty
    // neighbours its alignment lets it run into.
    std::pair<int, int> Estensione(int riga, int colonna, const FoglioStile& stile, double larghezza_testo) const;
};

} // namespace zp
