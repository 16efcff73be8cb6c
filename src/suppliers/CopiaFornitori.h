// The copy of the current period's suppliers into every period of the other
// condominiums ("Copia dati") and the update of the suppliers of the same
// name there ("Aggiorna").
#pragma once

#include "storage/CondominiNonLetti.h"

#include <QString>
#include <QStringList>

namespace zp {

// The other condominiums of the registry in the order of its name index:
// each entry the name padded to 40 characters followed by the 3-digit code.
QStringList CondominiPerCopia();
// The periods "01" to "99" of a condominium whose period record can be
// read: each entry the description padded to 25 characters followed by the
// 2-digit code.
QStringList GestioniPerCopia(const QString& condominio);

enum class ModoCopia { Copia, Aggiorna };

// Into one period of another condominium, for each name of `nomi` (the
// current period's suppliers): "Copia" inserts a supplier missing there
// under the next number of that period's counter "conto", with the current
// record's data and no amounts (a copied supplier starts with no balance);
// "Aggiorna" rewrites a supplier of the same name with the current data,
// keeping its own name, amounts and code. A name whose look-up in the
// target fails (anything but found or not found) is left out. Returns the
// log lines ("Registrato: ..." or "Aggiornato: ..." for what was written,
// "Non registrato: ..." or "Non aggiornato: ..." with the status for a
// failed look-up). When the target period's suppliers (or, for "Copia",
// its counters) cannot be opened, nothing more is done there and
// `non_aperto` says why (CondominiNonLetti::MotivoArchivioNonAperto); it is
// left empty otherwise.
QStringList CopiaFornitoriInGestione(const QString& condominio, const QString& gestione, const QStringList& nomi,
                                     ModoCopia modo, CondominiNonLetti::Motivo* non_aperto = nullptr);

} // namespace zp
