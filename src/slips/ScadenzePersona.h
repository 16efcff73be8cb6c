// The instalments of one owner or tenant that fall due in a period, for his
// summary slip: the rows of the ledger "sd" read in the order of the
// person-and-date index.
#pragma once

#include <QString>
#include <QStringList>

namespace zp {

// A ledger row that a summary slip asks for: an amount due (not 0), a row
// due rather than a payment, a credit or a row netted against a previous
// credit (kind below 9), not paid, due from `dal` to `al` ("yyyymmdd", both
// included, compared as texts).
struct DatiScadenza;
bool Scadenza_da_pagare(const DatiScadenza& riga, const QString& dal, const QString& al);

// Cerca_scadenze: the "sd" keys of the person's rows that Scadenza_da_pagare
// takes, in the order of the person-and-date index (by the row's date).
// Works on the open "sd" when `sd_aperto` is true, else opens and closes
// it. Every row taken is kept, however many.
QStringList Cerca_scadenze(const QString& codice_nominativo, const QString& dal, const QString& al,
                           bool sd_aperto = false);

} // namespace zp
