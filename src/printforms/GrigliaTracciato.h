// The alignment grid of the text-grid print forms: numbered lines that show
// the column numbers, laid against a pre-printed slip or receipt paper to
// read off at which line and column each of its boxes falls. Grid line n
// and column c are line n and column c of a text-grid form.
#pragma once

#include <QString>
#include <QStringList>

namespace zp {

// "01" in columns 1 and 2, then the tens digit of every tenth column ("1"
// at 10, ... "9" at 90, "0" at 100, ... "5" at 150): 150 characters.
QString RighelloDecineTracciato();
// The last digit of every column from 4 to 150: 147 characters.
QString RighelloUnitaTracciato();
// A "0" under every tenth column (10 to 140) once a two-digit line number
// stands before it: 138 characters.
QString SegniDecineTracciato();

// The paragraphs of the grid for `righe` lines asked and `colonne`
// columns: line 1 the tens ruler; then, while the line number is below
// righe + 2, an even line (its number with at least two digits, a space
// and the units ruler) and an odd line (its number and the tens marks);
// each cut to its first `colonne` characters. Empty when `righe` is 0 or
// less.
QStringList RigheTracciato(int righe, int colonne);

// How many lines the grid prints: the smallest odd number not below
// righe + 2 (0 when nothing is asked).
int NumeroRigheTracciato(int righe);

} // namespace zp
