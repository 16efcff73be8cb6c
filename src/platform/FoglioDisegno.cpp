/*
 * Paints a block of sheet cells with a QPainter, turning sizes in twips into device units by
 * multiplying them by `scala`. Disegna lays down fills, grid lines, texts and borders in that
 * order, and each layer may cover part of the one before it. Positions are measured from
 * `origine`, the corner of the first row and column of `area`, by adding up column widths and row
 * heights. The fills, texts and borders walk the sheet's ordered cell map by key instead of
 * visiting each position of the block. `foglio` must point to a sheet before anything here is
 * called.
 */
#include "platform/FoglioDisegno.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace zp {

namespace {

// The margin between a cell's edge and its text: 2 pixels at 96 dots an
// inch.
constexpr double Margine = 30.0;

bool Vuota(const FoglioModello& f, int riga, int colonna)
{
    return f.Contenuto(riga, colonna) == FoglioContenuto::Vuota;
}

} // namespace

QColor FoglioColore(int32_t colore, const QColor& automatico)
{
    // A negative number carries no colour, so the caller's choice stands: black by default for
    // texts and borders, white for the ground of a pattern.
    if (colore < 0)
        return automatico;
    // Red is the lowest byte: 33023 is 0x80FF, which gives red 255, green 128 and blue 0.
    return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
}

int32_t FoglioColoreDa(const QColor& colore)
{
    // The reverse of FoglioColore. Transparency is lost, and the result is not negative, so it
    // cannot be taken for the automatic colour.
    return colore.red() + 256 * colore.green() + 65536 * colore.blue();
}

QFont FoglioFont(const FoglioCarattere& carattere, double scala)
{
    QFont font(carattere.nome);
    // A point is 20 twips, so 11 points at 1/15 give 220 / 15 = 14.67, rounded to 15 pixels. The
    // floor of 1 is needed because Qt refuses a pixel size of zero, which a small scale would
    // otherwise produce.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(carattere.dimensione * 20.0 * scala))));
    font.setBold(carattere.grassetto);
    font.setItalic(carattere.corsivo);
    font.setUnderline(carattere.sottolineato);
    font.setStrikeOut(carattere.barrato);
    return font;
}

// Adds widths to the right of the block's first column or takes them away to its left; one of the
// two loops runs, or neither for the first column itself. With a block starting at column 3, X(1)
// is the origin less the widths of columns 1 and 2. X(c + 1) is therefore the right edge of column
// c, a form used throughout.
double FoglioDisegno::X(int colonna) const
{
    double x = origine.x();
    for (int c = area.colonna1; c < colonna; ++c)
        x += foglio->LarghezzaColonna(c) * scala;
    for (int c = colonna; c < area.colonna1; ++c)
        x -= foglio->LarghezzaColonna(c) * scala;
    return x;
}

// The same walk as X, over rows. The cost grows with the distance from the first row, which is why
// Griglia keeps a running sum instead of calling this for each line.
double FoglioDisegno::Y(int riga) const
{
    double y = origine.y();
    for (int r = area.riga1; r < riga; ++r)
        y += foglio->AltezzaRiga(r) * scala;
    for (int r = riga; r < area.riga1; ++r)
        y -= foglio->AltezzaRiga(r) * scala;
    return y;
}

QRectF FoglioDisegno::Rettangolo(int riga, int colonna) const
{
    return QRectF(X(colonna), Y(riga), foglio->LarghezzaColonna(colonna) * scala, foglio->AltezzaRiga(riga) * scala);
}

void FoglioDisegno::Disegna(QPainter& p) const
{
    // The order matters: Sfondi starts with a white fill that would wipe out anything drawn
    // earlier, Testi rubs out pieces of the grid, and the borders come last because they lie on
    // the same edges as the pieces rubbed out. The save and restore keep the clip from reaching
    // the caller's later drawing.
    p.save();
    p.setClipRect(limite);
    Sfondi(p);
    if (griglia)
        Griglia(p);
    Testi(p);
    Bordi(p);
    p.restore();
}

void FoglioDisegno::Sfondi(QPainter& p) const
{
    p.fillRect(QRectF(origine, QPointF(X(area.colonna2 + 1), Y(area.riga2 + 1))), Qt::white);
    const auto& celle = foglio->Celle();
    // The keys sort by row and then by column, so the walk starts at the block's first cell and
    // ends after its last row. Between those two it also meets cells to the left and right of the
    // block, which the column test below leaves out.
    for (auto it = celle.lower_bound(FoglioModello::Chiave(area.riga1, area.colonna1));
         it != celle.end() && FoglioModello::RigaDa(it->first) <= area.riga2; ++it) {
        const int c = FoglioModello::ColonnaDa(it->first);
        const FoglioStile& s = it->second.stile;
        if (c < area.colonna1 || c > area.colonna2 || s.motivo == 0)
            continue;
        const QRectF r = Rettangolo(FoglioModello::RigaDa(it->first), c);
        const QColor primo = FoglioColore(s.colore_primo_piano);
        if (s.motivo == 1) {
            p.fillRect(r, primo);
        } else {
            // The patterns of the workbook drawn as hatchings.
            static const Qt::BrushStyle motivi[] = {Qt::NoBrush, Qt::SolidPattern, Qt::Dense4Pattern, Qt::Dense2Pattern,
                                                    Qt::Dense6Pattern, Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
                                                    Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern, Qt::HorPattern,
                                                    Qt::VerPattern, Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern,
                                                    Qt::DiagCrossPattern, Qt::Dense6Pattern, Qt::Dense7Pattern};
            p.fillRect(r, FoglioColore(s.colore_sfondo, Qt::white));
            // The table has 19 entries, 0 to 18, and this test keeps the index inside it. A number
            // beyond it leaves the plain background painted above.
            if (s.motivo > 0 && s.motivo < 19)
                p.fillRect(r, QBrush(primo, motivi[s.motivo]));
        }
    }
}

void FoglioDisegno::Griglia(QPainter& p) const
{
    QPen penna(colore_griglia);
    // Width 0 is Qt's cosmetic pen: the line stays one pixel wide whatever transformation the
    // painter has.
    penna.setWidthF(0);
    p.setPen(penna);
    const double destra = X(area.colonna2 + 1), fondo = Y(area.riga2 + 1);
    double x = origine.x();
    for (int c = area.colonna1; c <= area.colonna2; ++c) {
        x += foglio->LarghezzaColonna(c) * scala;
        // Each line is the right edge of its column, moved half a unit back so that it falls
        // within the cell's last pixel. Testi and Bordi count on the same offset.
        p.drawLine(QPointF(x - 0.5, origine.y()), QPointF(x - 0.5, fondo));
    }
    double y = origine.y();
    for (int r = area.riga1; r <= area.riga2; ++r) {
        y += foglio->AltezzaRiga(r) * scala;
        p.drawLine(QPointF(origine.x(), y - 0.5), QPointF(destra, y - 0.5));
    }
}

// Returns the first and last column, both included, starting from the cell alone. Testi does not
// call it for numbers or wrapped texts, which stay in their own cell.
std::pair<int, int> FoglioDisegno::Estensione(int riga, int colonna, const FoglioStile& stile, double larghezza) const
{
    int da = colonna, a = colonna;
    const double margini = 2 * Margine * scala;
    auto larghezza_da_a = [&](int c1, int c2) {
        double w = 0;
        for (int c = c1; c <= c2; ++c)
            w += foglio->LarghezzaColonna(c) * scala;
        return w;
    };
    if (stile.orizzontale == 7) {
        // Across the following empty cells that are centred the same way.
        while (a < FoglioMaxColonne && Vuota(*foglio, riga, a + 1) && foglio->Stile(riga, a + 1).orizzontale == 7)
            ++a;
        return {da, a};
    }
    const int16_t o = stile.orizzontale;
    const bool a_destra = o == 4;
    const bool al_centro = o == 3;
    // Texts of general alignment, left, right or centred run into empty
    // neighbours when they do not fit.
    for (int giri = 0; larghezza + margini > larghezza_da_a(da, a) && giri < FoglioMaxColonne; ++giri) {
        const bool dopo = !a_destra && a < FoglioMaxColonne && Vuota(*foglio, riga, a + 1) && X(a + 1) < limite.right();
        const bool prima = (a_destra || al_centro) && da > 1 && Vuota(*foglio, riga, da - 1) && X(da) > limite.left();
        if (!dopo && !prima)
            break;
        if (dopo)
            ++a;
        if (prima)
            --da;
    }
    return {da, a};
}

void FoglioDisegno::Testi(QPainter& p) const
{
    const auto& celle = foglio->Celle();
    const double margine = Margine * scala;
    // First where each text goes, then the grid lines under texts that run
    // into their neighbours are taken away, then the texts.
    struct Voce {
        int riga, colonna, da, a;
        QString testo;
        QFont font;
        QRectF spazio;
        QRectF interno;
        int opzioni;
        const FoglioStile* stile;
    };
    std::vector<Voce> voci;
    for (int riga = area.riga1; riga <= area.riga2; ++riga) {
        // The walk starts at the row's beginning, not at the block's first column, because a text
        // further left may run into the block.
        for (auto it = celle.lower_bound(FoglioModello::Chiave(riga, 0));
             it != celle.end() && FoglioModello::RigaDa(it->first) == riga; ++it) {
            const FoglioCella& cella = it->second;
            if (cella.contenuto == FoglioContenuto::Vuota)
                continue;
            const int colonna = FoglioModello::ColonnaDa(it->first);
            // A text from outside the block may run into it: cells on the
            // left and right are looked at while their text may reach it.
            if (colonna > area.colonna2 && X(colonna) > limite.right() + 1)
                break;
            const FoglioValore v = foglio->Valore(riga, colonna);
            const bool numero = v.tipo == FoglioValore::Tipo::Numero;
            QString testo = foglio->Testo(riga, colonna);
            const FoglioStile& s = cella.stile;
            const QFont font = FoglioFont(s.carattere, scala);
            const QFontMetricsF metriche(font, p.device());
            const double larghezza_testo = metriche.horizontalAdvance(testo);

            int da = colonna, a = colonna;
            if (!numero && !s.a_capo)
                std::tie(da, a) = Estensione(riga, colonna, s, larghezza_testo);
            // Texts whose stretch of columns does not touch the block are dropped here, once their
            // extent is known.
            if (a < area.colonna1 || da > area.colonna2)
                continue;
            const QRectF cella_r = Rettangolo(riga, colonna);
            QRectF spazio(X(da), cella_r.top(), X(a + 1) - X(da), cella_r.height());
            QRectF interno = spazio.adjusted(margine, 0, -margine, 0);
            // In a column narrower than its two margins the inner rectangle would vanish or turn
            // inside out, so the whole width is used.
            if (interno.width() < 1)
                interno = spazio;

            Qt::Alignment allineamento;
            switch (s.orizzontale) {
            case 2:
            case 5:
            case 6:
                allineamento = Qt::AlignLeft;
                break;
            case 3:
            case 7:
                allineamento = Qt::AlignHCenter;
                break;
            case 4:
                allineamento = Qt::AlignRight;
                break;
            default:
                allineamento = (numero || v.tipo == FoglioValore::Tipo::Errore) ? Qt::AlignRight : Qt::AlignLeft;
                break;
            }
            allineamento |= s.verticale == 1 ? Qt::AlignTop : (s.verticale == 2 ? Qt::AlignVCenter : Qt::AlignBottom);
            // A figure that does not fit its column is never cut: it may
            // use the margins, and beyond them the cell shows "#" marks
            // until it is widened.
            if (numero && larghezza_testo > interno.width() + 0.5) {
                interno = spazio.adjusted(1, 0, -1, 0);
                if (larghezza_testo > interno.width() + 0.5) {
                    // The floor of 1 guards the division against a font that reports no width for
                    // the mark. An inner width of 50 with marks 8 wide gives 6 of them.
                    const double cancelletto = std::max(1.0, metriche.horizontalAdvance(u'#'));
                    testo = QString(std::max(1, static_cast<int>(interno.width() / cancelletto)), u'#');
                }
            }
            if (s.orizzontale == 5 && !testo.isEmpty() && larghezza_testo > 0) {
                // Fill: the text repeated across the cell.
                const int volte = std::max(1, static_cast<int>(interno.width() / larghezza_testo));
                testo = testo.repeated(volte);
            }
            int opzioni = static_cast<int>(allineamento);
            if (s.a_capo)
                opzioni |= Qt::TextWordWrap;
            // With this flag drawText may go past the inner rectangle into the margins; the
            // painter's clip, set before drawing, still cuts at the edge of the columns the text
            // was given.
            if (s.orizzontale == 1 || s.orizzontale == 2 || s.orizzontale == 4 || s.orizzontale == 7)
                opzioni |= Qt::TextDontClip;
            if (!s.a_capo && s.verticale == 3)
                interno.adjust(0, 0, 0, -margine / 2);
            // The entry keeps a pointer to the style inside the sheet's cell map, so the map must
            // not change until the last loop has drawn the texts.
            voci.push_back({riga, colonna, da, a, testo, font, spazio, interno, opzioni, &s});
        }
    }
    if (griglia) {
        for (const Voce& v : voci) {
            if (v.da == v.a)
                continue;
            for (int c = v.da; c < v.a; ++c) {
                const FoglioStile st = foglio->Stile(v.riga, c);
                // A hatched cell keeps its grid line, since a strip of one flat colour would show
                // against the pattern.
                if (st.motivo > 1)
                    continue;
                const QColor fondo = st.motivo == 1 ? FoglioColore(st.colore_primo_piano) : QColor(Qt::white);
                const double x = X(c + 1);
                // The strip is one unit wide and ends at the column's edge, so it covers the line
                // Griglia drew at x - 0.5. It stops one unit short of the bottom to spare the
                // horizontal line.
                p.fillRect(QRectF(x - 1.0, v.spazio.top(), 1.0, v.spazio.height() - 1.0), fondo);
            }
        }
    }
    for (const Voce& v : voci) {
        p.save();
        // setClipRect replaces the clip set in Disegna instead of narrowing it, so `limite` has to
        // be intersected again or a text could be drawn beyond it.
        p.setClipRect(v.spazio.intersected(limite));
        p.setFont(v.font);
        p.setPen(FoglioColore(v.stile->carattere.colore));
        p.drawText(v.interno, v.opzioni, v.testo);
        p.restore();
    }
}

void FoglioDisegno::Bordi(QPainter& p) const
{
    const auto& celle = foglio->Celle();
    auto linea = [&](const FoglioBordo& b, QPointF da, QPointF a, bool orizzontale) {
        if (b.stile <= 0)
            return;
        QPen penna(FoglioColore(b.colore));
        // Square caps lengthen each end by half the pen's width, which closes the corners where
        // two borders meet.
        penna.setCapStyle(Qt::SquareCap);
        // 15 twips are one unit at 1/15, and the thin line does not go below one unit at smaller
        // scales. Medium and thick lines are two and three times this width.
        const double sottile = std::max(1.0, 15.0 * scala);
        double spessore = sottile;
        switch (b.stile) {
        case 2:  // medium
        case 8:  // medium dashed
        case 10: // medium dash-dot
        case 12: // medium dash-dot-dot
        case 13: // slanted dash-dot
            spessore = 2 * sottile;
            break;
        case 5: // thick
            spessore = 3 * sottile;
            break;
        default:
            break;
        }
        penna.setWidthF(spessore);
        switch (b.stile) {
        case 3:
        case 8:
            penna.setStyle(Qt::DashLine);
            break;
        case 4:
        case 7:
            penna.setStyle(Qt::DotLine);
            break;
        case 9:
        case 10:
        case 13:
            penna.setStyle(Qt::DashDotLine);
            break;
        case 11:
        case 12:
            penna.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
        }
        p.setPen(penna);
        if (b.stile == 6) {
            // Double: two thin lines with a gap between.
            const QPointF scarto = orizzontale ? QPointF(0, sottile) : QPointF(sottile, 0);
            p.drawLine(da - scarto, a - scarto);
            p.drawLine(da + scarto, a + scarto);
            return;
        }
        p.drawLine(da, a);
    };
    // The rows and columns just outside the block are taken in too, because their borders lie on
    // the block's own edges. X and Y can place them since they also measure backwards from the
    // origin.
    const int r1 = std::max(1, area.riga1 - 1), r2 = std::min(FoglioMaxRighe, area.riga2 + 1);
    for (auto it = celle.lower_bound(FoglioModello::Chiave(r1, 0)); it != celle.end() && FoglioModello::RigaDa(it->first) <= r2; ++it) {
        const int c = FoglioModello::ColonnaDa(it->first);
        if (c + 1 < area.colonna1 || c - 1 > area.colonna2)
            continue;
        const FoglioStile& s = it->second.stile;
        if (s.sinistro.stile <= 0 && s.destro.stile <= 0 && s.alto.stile <= 0 && s.basso.stile <= 0)
            continue;
        const QRectF r = Rettangolo(FoglioModello::RigaDa(it->first), c);
        // Lines lie on the cell's edges, which the grid draws half a unit in.
        const double sx = r.left() - 0.5, dx = r.right() - 0.5, al = r.top() - 0.5, ba = r.bottom() - 0.5;
        linea(s.alto, {sx, al}, {dx, al}, true);
        linea(s.basso, {sx, ba}, {dx, ba}, true);
        linea(s.sinistro, {sx, al}, {sx, ba}, false);
        linea(s.destro, {dx, al}, {dx, ba}, false);
    }
}

} // namespace zp
