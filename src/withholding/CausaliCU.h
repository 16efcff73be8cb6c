// The causali of the payments subject to withholding, as the 2015
// "Certificazione Unica" lists them: 27 codes (a letter, or a letter and
// "1"), each with its text. The registration of the current procedure, its
// view and the compilation of the certification all read this one table.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace zp {

struct CausaleCU {
    const char* codice; // "A", "L1", ...
    const char* testo;  // UTF-8, as the model gives it
};

// The 27 causali in the model's order (no F, J or K).
const std::array<CausaleCU, 27>& CausaliCU();

// An item of a causale list: the code padded with blanks to three
// characters, then the text ("A  prestazioni di lavoro ...").
QString VoceCausaleCU(const CausaleCU& causale);
// The 27 items, in the table's order.
QStringList VociCausaliCU();
// The code an item stands for: its first two characters, blanks trimmed
// ("L1", "A"); empty for an empty or blank item.
QString CodiceVoceCausale(const QString& voce);
// The text of a code ("" when the code is none of the table's).
QString TestoCausaleCU(const QString& codice);

} // namespace zp
