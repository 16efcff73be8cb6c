// Fixed-width lines of the text reports: the centred title and the columns
// of texts and amounts built with blanks for the fixed-pitch print font.
#pragma once

#include <QString>

namespace zp {

// The title line: the heading as typed, after 40 - L/2 blanks (L the length
// of the heading without its outer blanks; a half goes to the even count).
// A heading too long for the page gets no blanks before it.
QString RigaTitolo(const QString& intestazione);

// An amount in a pattern ("####,##0.00"), right-aligned in `larghezza`
// characters; a figure longer than its field widens it, never losing digits.
QString ImportoInColonna(double importo, const QString& modello, int larghezza);

} // namespace zp
