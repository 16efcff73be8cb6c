// Numbers shown and printed with a format pattern, with the Italian
// separators: "." between thousands and "," before the decimals.
//
// A pattern is written with "," for the thousands and "." for the decimal
// point ("###,##0.00", "#,###,###,###", "00000000", "00.00"):
//   "0"  a digit that is always shown (a leading or trailing zero if needed);
//   "#"  a digit shown only when needed, so 0 with "###,###,###" is "";
//   ","  between digit places: the thousands are grouped;
//   "."  the decimal point; the number is rounded to as many decimals as
//        follow it, a half away from zero, on its decimal form with 15
//        significant digits (2.345 -> "2,35", -2.345 -> "-2,35");
//   "%"  the number is multiplied by 100 and "%" is shown;
//   ";"  separates the patterns for positive, negative and zero numbers;
//   "\x" and "text" in double quotes are shown as they are, as is any other
//        character.
// A figure never loses digits: one longer than its pattern is shown whole.
// A negative number whose shown digits are all zero is shown without "-".
//
// The spreadsheet's own number formats are written the Italian way ("." for
// the thousands, "," before the decimals: "#.##0,00", "##0,0%", "0,00"):
// FormatFoglio reads them so. Format also recognises a pattern written that
// way when it cannot be meant otherwise: a "." before a "," ("#.##0,00"), or
// a "," followed by only one or two digit places ("##0,0%", "0,00").
#pragma once

#include "platform/Currency.h"

#include <QString>

namespace zp {

QString Format(double valore, const QString& modello);
QString Format(Currency valore, const QString& modello);

// A number in a spreadsheet number format: "general" (or an empty format)
// shows the number as it is ("1234,5"); any other format is written with
// "." for the thousands and "," for the decimals ("#.##0,00", "##0%").
QString FormatFoglio(double valore, const QString& formato);

// A text in a column of fixed width, left-aligned: padded with blanks on the
// right, cut to the width when longer.
QString ColonnaTesto(const QString& testo, int larghezza);

// A figure in a column of fixed width, right-aligned: padded with blanks on
// the left; a figure longer than the column is kept whole.
QString ColonnaCifra(const QString& cifra, int larghezza);

} // namespace zp
