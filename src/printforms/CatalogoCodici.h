// The catalogue of the field codes of the text-grid print forms.
//
// A field code is "[", two digits and "]" written inside a line of a form;
// the slip and receipt printing writes in its place a datum of the
// addressee, the unit, the payment or the condominium. Each code reserves a
// number of columns (its length), counted from the column of its "[": the
// designer follows an inserted code with length - 4 spaces, so that the
// text typed after it stays where the value ends.
//
// This table is the one list of those codes: the designer's lists are built
// from it and the printing of slips and receipts reads the lengths here.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zp {

struct CodiceModuloTesto {
    const char* codice;        // "[01]"
    const char* descrizione;   // the text shown in the designer's lists (UTF-8)
    int lunghezza;             // columns the value takes
};

// The 30 codes, in the order of the catalogue ([01] to [28], [50], [51]).
const std::vector<CodiceModuloTesto>& CodiciModuloTesto();

// The entry of a code ("[17]"); nullptr for a code not in the catalogue.
const CodiceModuloTesto* CercaCodiceModuloTesto(const QString& codice);

// The columns reserved by a code ("[01]" -> 30); 0 for a code not in the
// catalogue.
int LunghezzaCodiceModuloTesto(const QString& codice);

// Width of a catalogue entry and where its parts stand in it (1-based).
inline constexpr int kLarghezzaVoceCodici = 55;
inline constexpr int kLarghezzaDescrizioneCodici = 46; // description, padded
// Code in columns 47 to 50, a space in 51, "(" two digits ")" in 52 to 55.

// The entry of a code in the designer's lists: the description padded with
// spaces to 46 characters, the code, one space and the length as two digits
// in round brackets ("Cognome e nome (condòmino)" ... "[01] (30)").
QString VoceCatalogoCodici(const CodiceModuloTesto& codice);
QString VoceCatalogoCodici(const QString& codice, const QString& descrizione, int lunghezza);

// The entries of the whole catalogue in table order.
QStringList VociCatalogoCodici();

// What an entry stands for: the code (columns 47 to 50) and the length
// (the two digits of columns 53 and 54; 0 when they are not digits).
QString CodiceDellaVoce(const QString& voce);
int LunghezzaDellaVoce(const QString& voce);

// The line `riga` after inserting the code of a catalogue entry: the code
// goes at the end of the text, followed by length - 4 spaces (none for a
// code of length 4), and the result keeps at most `massimo` characters
// (the line editor's maximum length; no limit when below 0).
QString InserisciCodiceInRiga(const QString& riga, const QString& voce, int massimo);

} // namespace zp
