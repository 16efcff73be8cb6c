// The property panel of the visual form designer as data: what its
// controls show, how it is filled from the selected box or column, and how
// every change is written back into the designer's model.
#pragma once

#include "printforms/ModuloVisualeModello.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zp {

struct PannelloVisuale {
    int posizione = 1;          // "Testa" 1, "Coda" 2, neither 0
    double x = 0, y = 0, l = 0, h = 0;
    QString carattere;          // text of the font list (empty: no selection)
    QString dimensione;         // text of the size list (empty: no selection)
    bool grassetto = false, sottolineato = false, corsivo = false;
    int32_t colore_carattere = 0;
    QString bordi = QStringLiteral("Nessuno");
    QString allineamento = QStringLiteral("Sinistra");
    int32_t colore_bordo = 0;
    int32_t colore_sfondo = 0xFFFFFF;
    int tipo = 2;               // "Codice" 1, "Testo" 2
    QString voce_catalogo;      // text of the catalogue list
    QString testo;              // the text field
    bool immagine = false;      // "Immagine:"
    QString file_immagine;      // text of the picture list (empty: none)
    bool operator==(const PannelloVisuale&) const = default;
};

// The entries of the panel's lists, which a stored value must match
// exactly (letter case included) to be shown.
struct ElenchiPannello {
    QStringList caratteri, dimensioni, bordi, allineamenti, catalogo, immagini;
};

// Fills the panel from box i: every value that matches its list (or has no
// list); a value matching no entry leaves that control as it was; a content
// type other than 1 or 2 leaves the content controls as they were.
void Carica_pannello_campo(const CampoVisuale& campo, PannelloVisuale& p, const ElenchiPannello& e);
// Fills the panel from a column: "L:" its width, "H:" 0.5, font, size,
// styles, font colour, alignment, back colour and content; "X:", "Y:",
// "Testa"/"Coda", borders, border colour and picture are left alone.
void Carica_pannello_colonna(const ColonnaVisuale& colonna, PannelloVisuale& p, const ElenchiPannello& e);

// Writes the whole panel into the selected box (1..300), which becomes a
// plain box (line values cleared). Nothing when no box is selected or the
// panel is being filled (caricamento). A size list without a selection
// keeps the box's size. True when the box was written.
bool Aggiorna_campo(ModelloVisuale& m, int campo_selezionato, bool caricamento, const PannelloVisuale& p);
// Writes the panel into the selected column (1..20): width from "L:", font,
// size (kept when the list has no selection), styles, font colour,
// alignment, back colour and content.
bool Aggiorna_colonna(ModelloVisuale& m, int colonna_selezionata, bool caricamento, const PannelloVisuale& p);

// The font size a label shows for a size text; the fallback when the text
// is not a positive number.
double DimensioneEtichetta(const std::string& dimensione, double altrimenti);

} // namespace zp
