/*
 * Cuts the used cells of a sheet into page-sized blocks and paints one block per page on a paged
 * device. Tratti cuts along one axis, FoglioPagine applies it to rows and columns and crosses the
 * two lists, and FoglioStampa draws each block through a FoglioDisegno. The orientation is set
 * before the painter opens and the page is measured, because the size left between header and
 * footer decides the blocks.
 */
#include "platform/FoglioStampa.h"

#include "platform/FoglioDisegno.h"
#include "platform/FoglioModello.h"

#include <algorithm>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace zp {

namespace {

// Room for the header and the footer: a third of an inch each.
constexpr double SpazioTestata = 480.0;

// Splits the lines 1 to `ultima` into runs that fit `spazio`.
std::vector<std::pair<int, int>> Tratti(int ultima, double spazio, const std::function<int(int)>& misura)
{
    // A run closes just before the line that would overflow it. With three lines of 500 and a
    // space of 1000 the runs are 1-2 and 3-3. The test i > inizio keeps at least one line in a
    // run, so an oversized line still gets through.
    std::vector<std::pair<int, int>> tratti;
    int inizio = 1;
    double usato = 0;
    for (int i = 1; i <= ultima; ++i) {
        const double m = misura(i);
        if (i > inizio && usato + m > spazio) {
            tratti.emplace_back(inizio, i - 1);
            inizio = i;
            usato = 0;
        }
        usato += m;
    }
    // The last run is still open when the loop ends; with `ultima` below 1 it comes out as 1-1.
    tratti.emplace_back(inizio, std::max(inizio, ultima));
    return tratti;
}

} // namespace

std::vector<FoglioArea> FoglioPagine(const FoglioModello& foglio, double larghezza, double altezza)
{
    // An empty sheet counts as one cell, so the list has at least one page; the modulo in
    // FoglioStampa needs that.
    const int righe = std::max(1, foglio.UltimaRigaUsata());
    const int colonne = std::max(1, foglio.UltimaColonnaUsata());
    const auto tratti_righe = Tratti(righe, altezza, [&](int r) { return foglio.AltezzaRiga(r); });
    const auto tratti_colonne = Tratti(colonne, larghezza, [&](int c) { return foglio.LarghezzaColonna(c); });
    std::vector<FoglioArea> pagine;
    for (const auto& [c1, c2] : tratti_colonne)
        for (const auto& [r1, r2] : tratti_righe)
            pagine.push_back({r1, c1, r2, c2});
    return pagine;
}

bool FoglioStampa(const FoglioModello& foglio, QPagedPaintDevice& dispositivo, int copie)
{
    dispositivo.setPageOrientation(foglio.Orizzontale() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    const QRect pagina = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
    // Device pixels per twip, at 1440 twips to the inch: at 600 dpi the 480 twips of the header
    // become 200 pixels.
    const double scala = dispositivo.logicalDpiX() / 1440.0;
    // The painter's origin is the printable area's corner.
    const QRectF area(0, 0, pagina.width(), pagina.height());
    const double testata = SpazioTestata * scala;
    const QRectF corpo = area.adjusted(0, testata, 0, -testata);
    const auto pagine = FoglioPagine(foglio, corpo.width() / scala, corpo.height() / scala);

    FoglioCarattere carattere = foglio.CaratterePredefinito();
    const QFont font_testata = FoglioFont(carattere, scala);
    const size_t fogli = pagine.size() * static_cast<size_t>(std::max(copie, 1));
    for (size_t k = 0; k < fogli; ++k) {
        const size_t i = k % pagine.size();
        // The painter already starts on a first page, so a new one is asked for only between
        // pages.
        if (k > 0)
            dispositivo.newPage();
        p.setFont(font_testata);
        p.setPen(Qt::black);
        if (!foglio.Intestazione().isEmpty())
            p.drawText(QRectF(area.left(), area.top(), area.width(), testata), Qt::AlignHCenter | Qt::AlignTop,
                       foglio.Intestazione());
        if (!foglio.PiePagina().isEmpty())
            p.drawText(QRectF(area.left(), area.bottom() - testata, area.width(), testata),
                       Qt::AlignHCenter | Qt::AlignBottom, foglio.PiePagina());
        FoglioDisegno d;
        d.foglio = &foglio;
        d.area = pagine[i];
        d.origine = corpo.topLeft();
        d.scala = scala;
        d.griglia = foglio.GrigliaStampata();
        d.colore_griglia = QColor(0x80, 0x80, 0x80);
        // Texts run into the empty columns after the last used one, as far
        // as the page goes; between pages they stop at the page's columns.
        const bool ultime_colonne = d.area.colonna2 >= foglio.UltimaColonnaUsata();
        const double destra = ultime_colonne ? corpo.right() : d.X(d.area.colonna2 + 1);
        d.limite = QRectF(corpo.topLeft(), QPointF(destra, d.Y(d.area.riga2 + 1))).intersected(corpo);
        d.Disegna(p);
    }
    return p.end();
}

} // namespace zp
