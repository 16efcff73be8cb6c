// The certification rows of the CU window: how the fields of one
// certification become the 43 cells of a row and come back from it, and the
// fixed lists the window offers.
#pragma once

#include "cu/FileCU.h"

#include <QString>
#include <QStringList>

namespace zp {

// The texts of the row fields, by the cell each fills (combo boxes give
// their text; cell 22 is `anticipazione` instead).
using CampiRigaCU = RigaCU;

// The row an insert or a modification writes: fiscal code, names and sex
// upper-cased and trimmed; the birth date as typed, empty when it is still
// the empty mask; the other personal fields upper-cased; the causale's first
// two characters as they stand; year and code trimmed; "X" for an advance
// payment; the amounts as the fields show them.
RigaCU RigaDaCampi(const CampiRigaCU& campi, bool anticipazione);

// What selecting a row puts back into the fields: every cell trimmed; the
// sex "M", "F" or empty; the advance payment only for a cell of exactly "X".
struct CampiDaRigaCU {
    CampiRigaCU campi;
    bool anticipazione = false;
};
CampiDaRigaCU CampiDaRiga(const RigaCU& riga);

// The entry of a list whose first two characters, trimmed, equal the cell
// trimmed; -1 when none does.
int VoceDaCodice(const QStringList& voci, const QString& cella);

// The fixed lists of the window, each with its empty first entry where it
// has one.
QStringList VociCaricaCU();      // "" then "01 Rappresentante legale ..." to "15 ..."
QStringList VociImpegnoCU();     // "", then the two kinds of commitment
QStringList VociCausaliRigaCU(); // "", then the 27 causali
QStringList VociCategorieCU();   // "", "A" ... "Z2"
QStringList IntestazioniRigaCU(); // the 43 column headings
// Widths of the 43 columns and of the empty 44th (0: hidden).
std::array<int, kCelleRigaCU + 1> LarghezzeRigaCU();

} // namespace zp
