// Italian fiscal identifiers: the 16-character personal fiscal code and the
// 11-digit numeric code of an organisation (also its VAT number), and their
// layout in the boxes of the printed certificate.
#pragma once

#include <QChar>
#include <QString>

namespace zp {

enum class EsitoCodiceFiscale {
    Vuoto,       // blanks only or empty: nothing to check
    Errato,      // not 16 characters long
    NonCorretto, // the check letter does not match, or a character is not A-Z or 0-9
    Corretto
};

// The check letter of the first 15 characters of a personal code ("A" to
// "Z"), or a null QChar when one of them is not an upper-case letter A-Z or
// a digit.
QChar CarattereControlloCodiceFiscale(const QString& primi15);

// Checks a personal fiscal code without any message; a 16-character code is
// turned to upper case in the caller's variable.
EsitoCodiceFiscale VerificaCodiceFiscale(QString& codice);

// Controllo_codice_fiscale: the check with its warnings, which never stop
// the caller: "Il codice fiscale è errato" for a wrong length, "Il codice
// fiscale non è corretto" for a wrong code (style 48, empty title, no beep
// of its own).
void Controllo_codice_fiscale(QString& codice);

// The check digit of the first 10 digits of a numeric code (a character that
// is not a digit counts as 0).
int CifraControlloCodiceNumerico(const QString& primi10);

// True when a numeric code is empty or right: 11 characters whose last is
// the check digit of the first 10, and not "00000000000".
bool CodiceNumericoCorretto(const QString& codice);

// Controllo_codice_numerico: a wrong code gives the beep and "Il codice
// fiscale non è corretto" (style 64, empty title); it never stops the caller.
void Controllo_codice_numerico(const QString& codice);

// The characters of a code (up to 16) spaced for the boxes of the
// certificate: 2, 2, 1, 1, 2, 1, 2, 2, 2, 1, 1, 2, 2, 1, 2 blanks after the
// first 15 slots; a shorter code ends in the blanks of its empty slots.
QString Codice_caselle(const QString& codice);

// A date written "ddmmyyyy" spaced for the boxes: dd, three blanks, mm,
// three blanks, yyyy.
QString Data_caselle(const QString& data);

} // namespace zp
