// Whole parts, integer conversions and the conversions between numbers and
// their plain decimal text that every window uses.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace zp {

// The whole part: the largest whole number not above x. Int(-8.3) = -9.
double Int(double x);
Currency Int(Currency x);

// Truncation: the fraction dropped towards zero. Fix(-8.3) = -8.
double Fix(double x);
Currency Fix(Currency x);

// Conversion to a 16- or 32-bit integer: the nearest whole number, a half to
// the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). A value outside the type's
// range, infinite or NaN throws std::overflow_error: it never wraps.
int16_t Intero16(double x);
int32_t Intero32(double x);
int16_t Intero16(Currency x);
int32_t Intero32(Currency x);

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with "." as the only decimal separator, up to the first other
// character. A text that begins with no number gives 0.
// "12,5" -> 12; " 7 kg" -> 7; "-.5x" -> -0.5; "abc" -> 0.
double Val(const QString& testo);

// The decimal form of a number "preceded by one blank": a blank before a
// non-negative number, "-" before a negative one; a point as decimal
// separator, at most 15 significant digits, no trailing zeros and no zero
// before the point of a fraction (0.5 -> " .5"); from 1E+15 up and below
// 0.0001 in exponent form (" 1E+15", " 1.5E-05").
// 13 -> " 13", -4 -> "-4".
QString Str(double x);
QString Str(Currency x);

// The same decimal form without the leading blank of a non-negative number:
// 13 -> "13", 0.5 -> ".5", -4 -> "-4".
QString NumeroInTesto(double x);
QString NumeroInTesto(Currency x);

} // namespace zp
