// The catalogue of field codes the visual form designer offers: 27 codes
// (the text-grid forms have a catalogue of their own), each entry a line of
// 59 characters "description (padded to 48) (nn)   [nn]", kept sorted by
// its text, and the table of each code's length by its number.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace zp {

struct CodiceVisuale {
    const char* codice;      // "[01]"
    const char* descrizione; // "Cognome e nome (condòmino)"
    const char* lunghezza;   // "(30)"
};

// The 27 codes in the order they are added to the list.
const std::array<CodiceVisuale, 27>& TabellaCodiciVisuali();

// The entry of one code: the description without blanks at either end,
// padded to 48 characters, the length text, three blanks (two when the
// length text is not four characters long) and the code.
QString VoceCodiceVisuale(const QString& codice, const QString& descrizione, const QString& lunghezza);

// The number of a code: the value of the text after its opening bracket
// ("[12]" -> 12).
int NumeroCodiceVisuale(const QString& codice);

// The length written in a length text: the two characters after "(", or
// three when the text is not four characters long.
int LunghezzaCodiceVisuale(const QString& lunghezza);

// The stored form of a chosen entry: its last five characters (" [12]").
QString CodiceDaVoce(const QString& voce);

// The number of a stored code: the value of its third and fourth
// characters (" [05]" -> 5); 0 when they are not a number.
int NumeroDaCodiceMemorizzato(const std::string& codice);

struct CatalogoVisuale {
    QStringList voci;                          // sorted by their text
    std::array<int16_t, 301> lunghezza_codice{}; // by code number; 0 elsewhere

    // The first entry whose last five characters equal the code; -1 when none.
    int IndiceDelCodice(const QString& codice) const;
    // The length of a stored code (0 for a number not in the catalogue).
    int LunghezzaDi(const std::string& codice) const;
};

// Builds the catalogue: every code's entry, sorted, and the length table.
CatalogoVisuale Carica_elenco_codici();

} // namespace zp
