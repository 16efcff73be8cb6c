// An amount written in words as on Italian payment slips: the words of the
// whole part run together without blanks, followed by a comma and the two
// cent digits in figures. 1234,56 is written milleduecentotrentaquattro,56.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <cstdint>

namespace zp {

// The amount in words. It is first rounded to the cent (a half away from
// zero), and the words and the cents are both taken from that rounded
// amount, so they never disagree: 0 gives ",00", 1 "uno,00", 1000 "mille,00",
// 1000000 "unmilione,00", 2500000 "duemilionicinquecentomila,00". A negative
// amount is written as its absolute value preceded by "meno".
QString ImportoInLettere(Currency importo);

// A whole number in words, as the whole part of ImportoInLettere writes it
// (1 reads "uno" in the units group, "un" before the group words):
// 1001 -> "milleuno", 1000000 -> "unmilione", 0 -> "". Not negative.
QString InteroInLettere(int64_t numero);

// The slip total boll_totale in words, left in stringa_appoggio.
void Importo_in_lettere();

} // namespace zp
