// The amount due written in Italian words on slips and receipts, for the
// field codes "[27]" (without decimals) and "[28]" (with decimals) of the
// text-grid print forms. Words run together in lower case, without blanks.
// Also the reading of a stored amount as a currency value, which every
// slip and receipt shares.
#pragma once

#include "platform/Currency.h"

#include <QString>

namespace zp {

// A stored double amount as a currency value; a value that is not an amount
// (not a number, or beyond the currency range) counts as 0, so a slip never
// stops on it.
Currency ImportoValuta(double importo);

// The amount rounded to whole units (a half upwards): the thousands and
// everything above them in words, then "/" and the last three digits in
// figures, zeros included. 1234.56 -> "mille/235", 500 -> "/500",
// 0 -> "/000". A negative amount is written as its absolute value preceded
// by "meno"; an amount of twelve digits or more keeps every group of words.
QString trasformanumero1(Currency importo);
QString trasformanumero1(double importo);

// The whole units completely in words, then "," and the two decimals in
// figures; words and cents both come from the amount rounded to the cent,
// so they never disagree (999.996 -> "mille,00"). 1234.56 ->
// "milleduecentotrentaquattro,56", 0.50 -> ",50".
QString Importo_in_lettere_decimali(Currency importo);
QString Importo_in_lettere_decimali(double importo);

} // namespace zp
