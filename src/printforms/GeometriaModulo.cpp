/*
 * Turns pointer positions and panel values into rectangles in twips and into corrected field
 * values. ZonaCampo and ZonaColonna yield the direction letter that the two resize steps take. The
 * caller keeps the rectangles and one UltimaPosizione across the steps of a drag, because each
 * step compares the pointer with the position the previous one stored. DisponiColonne builds its
 * marks on the width from LarghezzaColonneCentrali, and DecimoCm rounds both that width and the
 * lengths shown in centimetres.
 */
#include "printforms/GeometriaModulo.h"

#include <cmath>
#include <cstdint>

namespace zp {

namespace {

// A value held with four decimals, in ten-thousandths.
int64_t DiecimillesimiGeometria(double v)
{
    return std::llround(v * 10000.0);
}

} // namespace

std::vector<int> PosizioniGriglia(int n)
{
    std::vector<int> posizioni;
    double corrente = 0;
    for (int k = 1; k <= n; ++k) {
        // Rounding at every step, not once at the end, makes the spacing even: 283.5 becomes 284,
        // then 567.5 becomes 568. Computing 283.5 k directly would give other positions.
        corrente = std::nearbyint(corrente + 283.5);
        posizioni.push_back(static_cast<int>(corrente));
    }
    return posizioni;
}

double DecimoCm(double cm)
{
    // Infinity and NaN have no whole-number form, so they are turned into 0 before the conversion.
    if (!std::isfinite(cm))
        return 0;
    const int64_t d = DiecimillesimiGeometria(cm);
    // floor((10 d + 5000) / 10000) in whole numbers: tenths of a cm.
    const int64_t numeratore = d * 10 + 5000;
    // Division cuts towards zero, so a negative remainder needs one more step down to get the
    // floor. 2.25 gives 230000, hence 23 and 2.3; -0.06 gives -1000, which divides to 0 and is
    // lowered to -1, hence -0.1.
    int64_t decimi = numeratore / 10000;
    if (numeratore % 10000 != 0 && numeratore < 0)
        --decimi;
    return static_cast<double>(decimi) / 10.0;
}

double CmDaTwip(double twip)
{
    return DecimoCm(twip / kTwipPerCm);
}

int TwipInteri(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

ZonaBordo ZonaCampo(double x, double y, double w, double h)
{
    // Each match overwrites the one before, so a corner resolves to its side edge: the point (5,
    // 5) of a 2265 x 285 box is first 'n', then 'o'.
    ZonaBordo z;
    if (y < 16)
        z = {PuntatoreVerticale, 'n'};
    if (std::abs(y - h) < 20)
        z = {PuntatoreVerticale, 's'};
    if (x < 16)
        z = {PuntatoreOrizzontale, 'o'};
    if (std::abs(x - w) < 25)
        z = {PuntatoreOrizzontale, 'e'};
    return z;
}

ZonaBordo ZonaColonna(double x, double w)
{
    ZonaBordo z;
    if (x < 16)
        z = {PuntatoreOrizzontale, 'o'};
    if (std::abs(x - w) < 25)
        z = {PuntatoreOrizzontale, 'e'};
    return z;
}

Rettangolo TrascinaCampo(Rettangolo r, double x, double y, int x_pressione, int y_pressione, double scroll)
{
    r.left = r.left + x - x_pressione;
    r.top = r.top + y - y_pressione;
    if (r.left < 0)
        r.left = 0;
    if (r.top < 0)
        r.top = 0;
    // The far limits are applied after the zero limits and so prevail: a box 12000 wide ends with
    // left -100, which FuoriPagina reports as off the page.
    if (r.left > kLarghezzaPagina - r.width)
        r.left = kLarghezzaPagina - r.width;
    if (r.top + scroll > kAltezzaPagina - r.height)
        r.top = kAltezzaPagina - scroll - r.height;
    return r;
}

bool FuoriPagina(const Rettangolo& r, double scroll)
{
    return r.left < 0 || r.top < 0 || r.left > kLarghezzaPagina - r.width || r.top + scroll > kAltezzaPagina - r.height;
}

namespace {

// A label refuses a negative size: the size stays as it was.
void ImpostaLarghezzaGeometria(Rettangolo& r, double w)
{
    if (w >= 0)
        r.width = w;
}

void ImpostaAltezzaGeometria(Rettangolo& r, double h)
{
    if (h >= 0)
        r.height = h;
}

} // namespace

// Here x and y are measured from the box's own corner. For 's' the pointer's y is therefore the
// new height itself, while for 'n' and 'o' it is the distance the edge has moved, negative outside
// the box.
void PassoRidimensionaCampo(Rettangolo& r, char direzione, double x, double y, UltimaPosizione& u)
{
    switch (direzione) {
    case 's':
        if (y > u.y) {
            ImpostaAltezzaGeometria(r, y);
            u.y = TwipInteri(y);
        }
        if (y < u.y) {
            ImpostaAltezzaGeometria(r, y);
            u.y = TwipInteri(y);
        }
        break;
    case 'n':
        if (y < u.y) {
            // Top and height change by the same amount, so the bottom edge stays still: at y = -10
            // the top rises by 10 and the height grows by 10.
            r.top -= std::abs(y);
            ImpostaAltezzaGeometria(r, r.height + std::abs(y));
            u.y = TwipInteri(y);
        }
        if (y > u.y) {
            r.top += std::abs(y);
            ImpostaAltezzaGeometria(r, r.height - std::abs(y));
            u.y = TwipInteri(y);
        }
        break;
    case 'e':
        if (x > u.x) {
            // The distance from the pointer to the present edge is what gets added: width 2265
            // with x at 2300 grows by 35 to 2300.
            ImpostaLarghezzaGeometria(r, r.width + std::abs(x - r.width));
            u.x = TwipInteri(x);
        }
        if (x < u.x) {
            ImpostaLarghezzaGeometria(r, r.width - std::abs(x - r.width));
            u.x = TwipInteri(x);
        }
        break;
    case 'o':
        if (x < u.x) {
            r.left -= std::abs(x);
            ImpostaLarghezzaGeometria(r, r.width + std::abs(x));
            u.x = TwipInteri(x);
        }
        if (x > u.x) {
            r.left += std::abs(x);
            ImpostaLarghezzaGeometria(r, r.width - std::abs(x));
            u.x = TwipInteri(x);
        }
        break;
    default:
        break;
    }
}

void PassoRidimensionaColonna(std::vector<Rettangolo>& c, int j, char direzione, double x, UltimaPosizione& u,
                              bool esiste_successiva)
{
    // Index 0 holds no column, so j must lie from 1 to the last mark; other values change nothing.
    if (j < 1 || j >= static_cast<int>(c.size()))
        return;
    Rettangolo& col = c[static_cast<size_t>(j)];
    Rettangolo* dopo = esiste_successiva && j + 1 < static_cast<int>(c.size()) ? &c[static_cast<size_t>(j + 1)] : nullptr;
    Rettangolo* prima = j - 1 > 0 ? &c[static_cast<size_t>(j - 1)] : nullptr;
    if (direzione == 'e') {
        if (x > u.x) {
            // The shift is rounded once and shared by both columns, so the common border stays
            // joined. With width 1000 and x at 1035, the next column starts 35 further right and
            // is 35 narrower, keeping its own right edge.
            const double d = TwipInteri(std::abs(x - col.width));
            ImpostaLarghezzaGeometria(col, col.width + d);
            u.x = TwipInteri(x);
            if (dopo) {
                dopo->left += d;
                ImpostaLarghezzaGeometria(*dopo, dopo->width - d);
            }
        }
        if (x < u.x) {
            const double d = TwipInteri(std::abs(x - col.width));
            ImpostaLarghezzaGeometria(col, col.width - d);
            u.x = TwipInteri(x);
            if (dopo) {
                dopo->left -= d;
                ImpostaLarghezzaGeometria(*dopo, dopo->width + d);
            }
        }
    } else if (direzione == 'o') {
        if (x < u.x) {
            col.left -= std::abs(x);
            ImpostaLarghezzaGeometria(col, col.width + std::abs(x));
            u.x = TwipInteri(x);
            if (prima)
                ImpostaLarghezzaGeometria(*prima, prima->width - std::abs(x));
        }
        if (x > u.x) {
            col.left += std::abs(x);
            ImpostaLarghezzaGeometria(col, col.width - std::abs(x));
            u.x = TwipInteri(x);
            if (prima)
                ImpostaLarghezzaGeometria(*prima, prima->width + std::abs(x));
        }
    }
}

PiazzamentoCampo PiazzaNuovoCampo(const OpzioniInserimento& o, const std::optional<Rettangolo>& rif, double scroll)
{
    PiazzamentoCampo p;
    p.primo = {0, 0, kLarghezzaLibera, kAltezzaLibera};
    // Without a reference box the options are ignored, "Testo + codice" included, and no second
    // box is returned.
    if (!rif)
        return p;
    Rettangolo& n = p.primo;
    if (o.stesse_dimensioni) {
        n.height = rif->height;
        n.width = rif->width;
    }
    // The extra twip lets a box end exactly on the page edge: 7370 + 2265 + 2265 = 11900 is
    // accepted. A box that does not fit keeps the position it had.
    if (o.a_destra && rif->left + rif->width + n.width < kLarghezzaPagina + 1) {
        n.top = rif->top;
        n.left = rif->left + rif->width;
    }
    // This step sets both coordinates again, so with both options on "Sotto" wins when it fits,
    // and the place to the right remains when it does not.
    if (o.sotto && scroll + rif->top + rif->height + n.height < kAltezzaPagina) {
        n.left = rif->left;
        n.top = rif->top + rif->height;
    }
    if (o.testo_codice) {
        if (!o.stesse_dimensioni)
            n.height = kTwipPerCm;
        Rettangolo s;
        s.top = n.top + 283.5;
        s.left = n.left + 56.7;
        s.height = n.height / 2;
        s.width = n.width - 113.4;
        // Half of a 285 box is 142.5, which is raised to 170; half of the 567 used for a box
        // without copied dimensions is 283.5 and stays.
        if (s.height < 170)
            s.height = 170;
        p.secondo = s;
    }
    return p;
}

std::optional<double> LarghezzaColonneCentrali(double x, int n, double y)
{
    if (n < 1 || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // Both quotients are rounded to four decimals before the subtraction. X = 1, N = 7, Y = 3
    // gives 28286 - 3333 = 24953, that is 2.4953, shown and used as 2.5 cm.
    int64_t d = DiecimillesimiGeometria((20.8 - x) / n);
    if (y != 0)
        d -= DiecimillesimiGeometria(1.0 / y);
    const double w = DecimoCm(static_cast<double>(d) / 10000.0);
    if (!(w > 0))
        return std::nullopt;
    return w;
}

std::optional<DisposizioneColonne> DisponiColonne(double x, int n, double y, int righe, double scroll)
{
    const std::optional<double> w = LarghezzaColonneCentrali(x, n, y);
    if (!w)
        return std::nullopt;
    DisposizioneColonne d;
    d.larghezza_cm = *w;
    const double larghezza = kTwipPerCm * *w;
    for (int k = 1; k <= n; ++k)
        d.marche.push_back({kTwipPerCm * x + (k - 1) * larghezza, kTwipPerCm * y - scroll, larghezza, 283});
    // The width check has already refused n below 1, so at least one mark exists for front() and
    // back() to read.
    d.guida_x1 = d.marche.front().left;
    d.guida_x2 = d.marche.back().left + d.marche.back().width;
    d.guida_y = d.marche.front().top + 250.0 * righe;
    return d;
}

Correzione CorreggiRighe(double righe)
{
    if (righe == 0)
        return {1, true};
    return {righe, false};
}

Correzione CorreggiColonne(double colonne)
{
    Correzione c{colonne, false};
    if (c.valore == 0)
        c = {1, true};
    if (c.valore > 20)
        c = {20, true};
    return c;
}

Correzione CorreggiXBlocco(double x)
{
    // The limit itself is accepted: 18 stays, 18.1 becomes 0.
    if (x > 18)
        return {0, true};
    return {x, false};
}

Correzione CorreggiYBlocco(double y)
{
    if (y > 28)
        return {0, true};
    return {y, false};
}

} // namespace zp
