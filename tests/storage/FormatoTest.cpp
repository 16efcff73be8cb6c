/*
 * Checks number formatting by pattern, for doubles, for exact Currency amounts and for spreadsheet
 * formats, and then the fixed-width columns built from such texts. The patterns come in two
 * notations, but the output is in Italian form, with a point between thousands and a comma before
 * decimals. Each table pairs a value and a pattern with the exact text expected, so blanks, signs
 * and empty results count too.
 */
#include <gtest/gtest.h>

#include "storage/Formato.h"

// Texts shown as they read in failure reports.
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

using zp::Currency;
using zp::Format;
using zp::FormatFoglio;

TEST(Formato, PatternsOfTheProgram)
{
    struct Caso {
        double valore;
        const char* modello;
        const char* atteso;
    };
    // A # prints nothing for a missing digit while a 0 forces one, so zero is empty with
    // "###,###,###" and "0" with "###,###,##0". A value that rounds to zero loses its minus sign.
    // 1.005 is slightly less in binary and gives 1,01 only because rounding starts from its
    // 15-digit decimal form. The comma groups thousands in "###,##0.00" but marks decimals in
    // "##0,0%" and "0,00". After a semicolon come the forms for negatives, which print no sign of
    // their own, and for zero.
    const Caso casi[] = {
        // Lira amounts: nothing for zero, whole figures for any size.
        {0, "###,###,###", ""},
        {0.4, "###,###,###", ""},
        {-0.4, "###,###,###", ""},
        {0.5, "###,###,###", "1"},
        {-0.5, "###,###,###", "-1"},
        {999, "###,###,###", "999"},
        {1000, "###,###,###", "1.000"},
        {1234567, "###,###,###", "1.234.567"},
        {-1234567, "###,###,###", "-1.234.567"},
        {1234567890123, "###,###,###", "1.234.567.890.123"},
        {1e20, "###,###,###", "100.000.000.000.000.000.000"},
        {1234567890, "#,###,###,###", "1.234.567.890"},
        {1234567, "###,###,##0", "1.234.567"},
        {0, "###,###,##0", "0"},
        // Euro amounts: halves away from zero on the 15-digit form.
        {1234.5, "###,##0.00", "1.234,50"},
        {0, "###,##0.00", "0,00"},
        {-0.001, "###,##0.00", "0,00"},
        {0.005, "###,##0.00", "0,01"},
        {2.345, "###,##0.00", "2,35"},
        {-2.345, "###,##0.00", "-2,35"},
        {1.005, "###,##0.00", "1,01"},
        {2.675, "###,##0.00", "2,68"},
        {2.5e-3, "###,##0.00", "0,00"},
        {999999.995, "###,##0.00", "1.000.000,00"},
        {1.5e-300, "###,##0.00", "0,00"},
        {-1.5e-300, "###,##0.00", "0,00"},
        {123456789012.5, "###,##0.00", "123.456.789.012,50"},
        {-98765432.1, "#,###,##0.00", "-98.765.432,10"},
        {1234567.891, "#,###,##0.00", "1.234.567,89"},
        {5, "###,#00.00", "05,00"},
        {1234.5, "####,##0.00", "1.234,50"},
        // Without grouping.
        {1234.5, "###0.00", "1234,50"},
        {0.004, "###0.00", "0,00"},
        {5.5, "00.00", "05,50"},
        {12.345, "00.00", "12,35"},
        {123.4, "00.00", "123,40"},
        {2.4, "00.0", "02,4"},
        {1234.5678, "##0.000", "1234,568"},
        {0.0005, "##0.000", "0,001"},
        {7.256, "#0.00", "7,26"},
        {0.5, "#.00", ",50"},
        // Zero-padded numbers and keys.
        {123, "00000000", "00000123"},
        {123456789, "00000000", "123456789"},
        {-5, "00000", "-00005"},
        {7, "000", "007"},
        {7.5, "00", "08"},
        {6.5, "00", "07"},
        {-6.5, "00", "-07"},
        {1234, "00000000000", "00000001234"},
        {0, "#######", ""},
        {42, "#######", "42"},
        // Percentages.
        {0.125, "##0,0%", "12,5%"},
        {1, "##0,0%", "100,0%"},
        {0, "##0,0%", "0,0%"},
        {-0.0004, "##0,0%", "0,0%"},
        // Written the spreadsheet's way.
        {1234.5, "#.##0,00", "1.234,50"},
        {-1234.5, "#.##0,00", "-1.234,50"},
        {2.5, "0,00", "2,50"},
        // Sections and literals.
        {-5, "0.00;(0.00)", "(5,00)"},
        {5, "0.00;(0.00)", "5,00"},
        {0, "0;-0;\"zero\"", "zero"},
        {3, "\\L 0", "L 3"},
        {12.5, "0.0 \"cm\"", "12,5 cm"},
        // No pattern: the number as it is.
        {1234.5, "", "1234,5"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Format(c.valore, QString::fromUtf8(c.modello)), QString::fromUtf8(c.atteso))
            << c.valore << " with " << c.modello;
    // Exponents of three digits either way.
    EXPECT_EQ(Format(1e300, QStringLiteral("0")), u'1' + QString(300, u'0'));
    // At seven decimals the value is 1.5 units of the last place, and the half goes away from zero
    // to 2.
    EXPECT_EQ(Format(1.5e-7, QStringLiteral("0.0000000")), QStringLiteral("0,0000002"));
}

TEST(Formato, CurrencyAmountsAreFormattedFromTheirExactValue)
{
    // The raw value counts ten-thousandths, so 23450 is 2.345. Starting from the integer keeps
    // floating point out of the expected results.
    struct Caso {
        int64_t raw;
        const char* modello;
        const char* atteso;
    };
    // The long rows have more digits than a double can hold: 12345678901234567 is
    // 1234567890123.4567 and must end in ,46. The largest negative row is -922337203685477.5807,
    // which rounds to a final 478.
    const Caso casi[] = {
        {23450, "###,##0.00", "2,35"},
        {-23450, "###,##0.00", "-2,35"},
        {23449, "###,##0.00", "2,34"},
        {0, "###,###,###", ""},
        {0, "###,##0.00", "0,00"},
        {5000, "###,###,###", "1"},
        {12345678901234567, "#,###,##0.00", "1.234.567.890.123,46"},
        {-9223372036854775807, "###,###,###", "-922.337.203.685.478"},
        {1250, "##0,0%", "12,5%"},
        {1234500, "", "123,45"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Format(Currency::fromRaw(c.raw), QString::fromUtf8(c.modello)), QString::fromUtf8(c.atteso))
            << c.raw << " with " << c.modello;
}

TEST(Formato, SpreadsheetNumberFormats)
{
    struct Caso {
        double valore;
        const char* formato;
        const char* atteso;
    };
    // Here the point groups and the comma marks decimals in the format as well. "general" writes
    // up to 15 significant digits, so 0.1 + 0.2 gives 0,3. A percent sign multiplies by 100 before
    // rounding: 0.125 becomes 12.5 and, with no decimals, 13%.
    const Caso casi[] = {
        {1234.5, "general", "1234,5"},
        {0.1 + 0.2, "general", "0,3"},
        {1234.5, "#.##0", "1.235"},
        {-1234.5, "#.##0,00", "-1.234,50"},
        {1.2345, "0,000", "1,235"},
        {-0.05, "0,0", "-0,1"},
        {0, "#.###", ""},
        {1234567, "#.###", "1.234.567"},
        {0.125, "##0%", "13%"},
        {0.125, "##0,0%", "12,5%"},
        {5, "#", "5"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FormatFoglio(c.valore, QString::fromUtf8(c.formato)), QString::fromUtf8(c.atteso))
            << c.valore << " with " << c.formato;
}

TEST(Formato, ColumnsPadTextsAndKeepFiguresWhole)
{
    // Texts are filled with blanks on the right and cut at the column width, since a shortened
    // name can still be read.
    EXPECT_EQ(zp::ColonnaTesto("abc", 5), "abc  ");
    EXPECT_EQ(zp::ColonnaTesto("abcdef", 3), "abc");
    // Figures are filled on the left so that they line up, and one wider than its column is left
    // whole: 18 characters stay 18 in a column of 11, because a cut figure would read as another
    // amount.
    EXPECT_EQ(zp::ColonnaCifra("1.234,50", 11), "   1.234,50");
    EXPECT_EQ(zp::ColonnaCifra("123.456.789.012,50", 11), "123.456.789.012,50");
}
