// A row of the suppliers' ledger or of the persons' ledger belongs to the
// supplier or person whose code it keeps: a row under no code belongs to
// nobody, no window lists it and none can cancel it, while the money moved
// with it stays moved. Every operation that writes such a row (with its
// cash, account or fund movements) asks first and, refused, writes nothing.
#pragma once

#include <QString>

#include <string>

namespace zp {

inline const QString kSenzaFornitore =
    QStringLiteral("Non è stato scelto il fornitore: non è stato registrato nulla.");
inline const QString kSenzaNominativo =
    QStringLiteral("Non è stato scelto il nominativo: non è stato registrato nulla.");

// True when `codice` (a supplier's or a person's) is empty or blank.
bool CodiceMancante(const QString& codice);
bool CodiceMancante(const std::string& codice);

// True when `codice` names no supplier (it is empty or blank): the user is
// told (a beep and kSenzaFornitore, style 48, title "Errore", counted by
// Rifiuti_spiegati) and the caller writes nothing.
bool SenzaFornitore(const QString& codice);
bool SenzaFornitore(const std::string& codice);
// The same for the code of a person (kSenzaNominativo).
bool SenzaNominativo(const QString& codice);
bool SenzaNominativo(const std::string& codice);

} // namespace zp
