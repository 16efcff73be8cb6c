// Geometry of the visual form designer's canvas: one A4 page of 11900 x
// 16840 twips, 567 twips to the centimetre. A label's left is its page X;
// its top is measured from the top of the visible part of the canvas, so
// its page Y is top + scroll offset. Every function here is pure.
#pragma once

#include <optional>
#include <vector>

namespace zp {

inline constexpr double kTwipPerCm = 567.0;
inline constexpr double kLarghezzaPagina = 11900.0;
inline constexpr double kAltezzaPagina = 16840.0;
// A free box label: 2265 x 285 twips (about 4.0 x 0.5 cm).
inline constexpr double kLarghezzaLibera = 2265.0;
inline constexpr double kAltezzaLibera = 285.0;

// The positions of the n lines of the grid: each the previous one plus
// 283.5 twips, rounded to a whole twip with halves to even (284 k).
std::vector<int> PosizioniGriglia(int n);

// A value held with four decimals and shown with one: the whole part of
// 10 x value + 0.5, divided by 10.
double DecimoCm(double cm);
// A length in twips as the panel shows it in centimetres.
double CmDaTwip(double twip);

struct Rettangolo {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rettangolo&) const = default;
};

// Pointer shapes of the canvas labels.
enum Puntatore { PuntatorePredefinito = 0, PuntatoreVerticale = 7, PuntatoreOrizzontale = 9, PuntatoreTrascina = 99 };

struct ZonaBordo {
    int puntatore = PuntatorePredefinito;
    char direzione = 0; // 'n', 's', 'o', 'e'; 0 when no edge is under the pointer
    bool operator==(const ZonaBordo&) const = default;
};

// The edge of a box under the pointer (x, y within the label of w x h):
// top y < 16, bottom |y - h| < 20, left x < 16, right |x - w| < 25, tested
// in this order, the later zone winning where they overlap.
ZonaBordo ZonaCampo(double x, double y, double w, double h);
// The edge of a column: left and right only.
ZonaBordo ZonaColonna(double x, double w);

// A box dragged: the grabbed point (x_pressione, y_pressione) stays under
// the pointer (x, y), then the box is kept on the page and below the
// visible top.
Rettangolo TrascinaCampo(Rettangolo r, double x, double y, int x_pressione, int y_pressione, double scroll);
// True when the box lies (partly) off the page or above the visible top.
bool FuoriPagina(const Rettangolo& r, double scroll);

// Pointer position (whole twips) at the last resize step.
struct UltimaPosizione {
    int x = 0, y = 0;
};

// Whole twips as a 16-bit integer takes a single: halves to even.
int TwipInteri(double v);

// One resize step of a box's edge `direzione`; a width or height that would
// become negative stays as it was, the position change is applied.
void PassoRidimensionaCampo(Rettangolo& r, char direzione, double x, double y, UltimaPosizione& ultima);

// One resize step of column j's edge; `colonne` holds the marks 1..n
// (index 0 unused). The right edge moves the border with column j + 1 when
// `esiste_successiva`; the left edge takes from or gives to column j - 1
// when j > 1.
void PassoRidimensionaColonna(std::vector<Rettangolo>& colonne, int j, char direzione, double x,
                              UltimaPosizione& ultima, bool esiste_successiva);

// Where "Inserisci campo" puts a new box.
struct OpzioniInserimento {
    bool stesse_dimensioni = false; // "Stesse dimensioni"
    bool a_destra = false;          // "A destra"
    bool sotto = false;             // "Sotto"
    bool testo_codice = false;      // "Testo + codice"
};
struct PiazzamentoCampo {
    Rettangolo primo;
    // With "Testo + codice": the second box of the pair, 0.5 cm lower, 0.1 cm
    // to the right, half as high (at least 170 twips), 0.2 cm narrower.
    std::optional<Rettangolo> secondo;
};
// The new box starts at the top left of the visible part, 2265 x 285
// twips; with a selected box (riferimento) the options act in order.
PiazzamentoCampo PiazzaNuovoCampo(const OpzioniInserimento& opzioni, const std::optional<Rettangolo>& riferimento,
                                  double scroll);

// The width of the central block's columns, cm: (20.8 - X) / N - 1 / Y,
// each quotient held with four decimals (without the second term when Y
// is 0), rounded to one decimal. No value when N is below 1 or the width
// is not positive.
std::optional<double> LarghezzaColonneCentrali(double x, int n, double y);

struct DisposizioneColonne {
    double larghezza_cm = 0;
    std::vector<Rettangolo> marche; // columns 1..N, index 0 is column 1
    double guida_x1 = 0, guida_x2 = 0, guida_y = 0;
};
// The marks of the N columns at X, Y (cm) for R rows, the first at 567 X,
// each 567 w wide and 283 high, and the guide line 250 R twips below them.
std::optional<DisposizioneColonne> DisponiColonne(double x, int n, double y, int righe, double scroll);

// Corrections of the central block's fields when they are left: the value
// to put in the field, and whether it was corrected (with a beep).
struct Correzione {
    double valore = 0;
    bool corretta = false;
};
Correzione CorreggiRighe(double righe);     // 0 -> 1
Correzione CorreggiColonne(double colonne); // 0 -> 1, above 20 -> 20
Correzione CorreggiXBlocco(double x);       // above 18 -> 0
Correzione CorreggiYBlocco(double y);       // above 28 -> 0

} // namespace zp
