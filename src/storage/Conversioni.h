// Lire to euro, and centimetres typed with a decimal comma to and from twips
// (567 twips to the centimetre).
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <cstdint>

namespace zp {

// An amount in lire turned into euro, in place, and returned: the absolute
// amount divided by cambio_lire_euro (which becomes 1 when it is 0), brought
// to four decimals (a half to even), cut to three, rounded half up on the
// third to the cent; the sign is restored. 1000000 -> 516.46.
Currency Converti_lire_euro(Currency& importo);

// The number a text begins with, after its first "," became "." in the
// caller's variable: "2,5" -> 2.5 (the text now reads "2.5").
double Valore_decimale(QString& testo);

// Centimetres typed with a decimal comma in twips: 567 per centimetre,
// rounded to the nearest whole twip (a half to even). "2,54" -> 1440.
// A measure beyond the 32-bit range gives the nearest value of the range.
int32_t Cm_in_twips(QString testo);

// Twips in centimetres with two decimals and a decimal comma: 11907 ->
// "21,00".
QString Twips_in_cm(float twips);

} // namespace zp
