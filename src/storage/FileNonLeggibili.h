// Files of the data folder that this user may not read for their
// permissions (another user's, made by him for himself alone): found, and
// named with their owner, so that a command that cannot read them says
// whose they are and what to do instead of a bare status.
#pragma once

#include <QString>
#include <QStringList>

namespace zp {

// Whether `percorso` is a plain file (looked at without following a link)
// that this user may not open for reading: its permissions do not let him.
bool LetturaNegata(const QString& percorso);

// Whose the file `percorso` is, as a message names it: "dell'utente
// "rossi"", or "dell'utente con il numero 1234" when the system knows no
// name for its owner; "di un altro utente" when it cannot be looked at.
QString ProprietarioDelFile(const QString& percorso);

// The first of the files `nomi` of the folder `cartella` (names without
// folder) that this user may not read (LetturaNegata); empty when none.
QString PrimoNonLeggibile(const QString& cartella, const QStringList& nomi);

// The first file of the archive at `base` (its path without extension:
// its ".ISM", ".ISD" and ".ISF" of any letter case, in the store's listing
// of the folder, in byte order) that this user may not read; its full
// path, empty when none.
QString NonLeggibileDellArchivio(const QString& base);

// What is said of such a file: "il file "<nome>" è dell'utente "x" e
// questo utente non ha il permesso di leggerlo"; `dove` follows the name
// (" della gestione 02", or nothing).
QString TestoLetturaNegata(const QString& percorso, const QString& dove = QString());

// What makes such a file readable: its owner (or the system's
// administrator) gives every user of the data folder the permission to
// read and write it, as the program gives the files it makes.
QString ConsiglioLetturaNegata();

} // namespace zp
