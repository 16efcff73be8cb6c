/*
 * Checks a fixed-point amount kept as a 64-bit count of ten-thousandths, so 12.3456 has raw value
 * 123456. The tables compare raw integers or whole amounts exactly, with no tolerance, so an error
 * of one unit in the last place fails. The tests go from building amounts out of doubles, through
 * arithmetic and rounding to a chosen number of decimals, to reading and writing text. An amount
 * that does not fit throws when constructed or computed, while ValutaDa turns it into zero and
 * parse returns no value.
 */
#include <gtest/gtest.h>

#include "platform/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using zp::Currency;
using zp::ValutaDa;

namespace zp {
// Amounts shown as decimals in failure reports.
#ifndef ZP_TEST_PRINTTO_CURRENCY
#define ZP_TEST_PRINTTO_CURRENCY
// GoogleTest finds this by argument-dependent lookup, so it has to stand in Currency's own
// namespace. The macro keeps a second definition out when a header included earlier already gave
// one.
static void PrintTo(const Currency& c, std::ostream* os)
{
    *os << c.toString().toStdString();
}
#endif
} // namespace zp

namespace {
// Takes ten-thousandths, not units: dec(12345) is 1.2345. It bypasses the conversion from double,
// so operands are exact.
Currency dec(int64_t raw)
{
    return Currency::fromRaw(raw);
}
} // namespace

TEST(Currency, FromDoubleRoundsTheScaledValueHalfToEven)
{
    struct Caso {
        double x;
        int64_t raw;
    };
    // Ties are decided on the scaled value: 2.00005 becomes 20000.5 and goes to the even 20000,
    // while 2.00015 becomes 20001.5 and goes to 20002. Negative amounts mirror this. 0.1 + 0.2 is
    // slightly above 0.3 as a double, yet still lands on 3000.
    const Caso casi[] = {
        {2.00005, 20000},   {2.00015, 20002},   {-2.00005, -20000}, {-2.00015, -20002},
        {0.00025, 2},       {0.00035, 4},       {2.5e-5, 0},        {-2.5e-5, 0},
        {12.3456, 123456},  {0.1 + 0.2, 3000},  {0.00499996, 50},   {0.00449, 45},
        {1936.27, 19362700}, {-0.00004, 0},     {-123456789.12345, -1234567891234},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Currency(c.x).raw(), c.raw) << c.x;
}

TEST(Currency, ValuesOutOfRangeAreAnErrorNotAWrap)
{
    // Scaled by 10000, 1e15 becomes 1e19, past the 64-bit limit of about 9.22e18. The whole-number
    // constructor is held to the same limit below.
    EXPECT_THROW(Currency(1e15), std::overflow_error);
    EXPECT_THROW(Currency(-1e15), std::overflow_error);
    EXPECT_THROW(Currency(std::nan("")), std::overflow_error);
    EXPECT_THROW(Currency(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(Currency(int64_t{1'000'000'000'000'000}), std::overflow_error);

    const Currency massimo = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_THROW(massimo + dec(1), std::overflow_error);
    // The negative range reaches one unit further than the positive one: -massimo - dec(1) would
    // still fit, so two units are needed to overflow. For the same reason the lowest raw value has
    // no absolute value.
    EXPECT_THROW(-massimo - dec(2), std::overflow_error);
    EXPECT_THROW(massimo * 2, std::overflow_error);
    EXPECT_THROW(massimo * Currency(2), std::overflow_error);
    EXPECT_THROW(Currency::fromRaw(std::numeric_limits<int64_t>::min()).abs(), std::overflow_error);
}

TEST(Currency, AStoredDoubleThatCannotBeCurrencyCountsZero)
{
    // Values in range must convert just as the constructor does, ties included; the loop then
    // feeds the values that make the constructor throw.
    EXPECT_EQ(ValutaDa(2.00015).raw(), 20002);
    EXPECT_EQ(ValutaDa(-12.5), Currency(-12.5));
    for (double x : {1e15, -1e15, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(ValutaDa(x).isZero()) << x;
}

TEST(Currency, SumsAreExact)
{
    Currency somma;
    // Each 0.1 is rounded to raw 1000 before it is added, so a thousand of them make exactly
    // 1000000, without the drift that summing doubles would bring.
    for (int i = 0; i < 1000; ++i)
        somma += Currency(0.1);
    EXPECT_EQ(somma, Currency(100));
    EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
    EXPECT_EQ(Currency(516.46) - Currency(516.45), dec(100));
    EXPECT_LT(Currency(-0.0001), Currency());
    EXPECT_GT(Currency(1), Currency(0.9999));
    EXPECT_EQ(Currency(1234.5678).toDouble(), 1234.5678);
}

TEST(Currency, ProductsAndQuotientsRoundHalfToEven)
{
    struct Caso {
        Currency risultato;
        int64_t raw;
        const char* che;
    };
    // A product of two amounts carries the scale twice and is divided by 10000 once: 5 x 5000 =
    // 25000 gives 2.5, a tie that goes to 2, while 15 x 5000 gives 7.5 and goes to 8. Whole-number
    // and double operands have rows of their own, on either side of the multiplication.
    const Caso casi[] = {
        {dec(12345) * dec(10001), 12346, "1.2345 x 1.0001 = 1.23462345"},
        {dec(5) * dec(5000), 2, "0.0005 x 0.5 = 0.00025"},
        {dec(15) * dec(5000), 8, "0.0015 x 0.5 = 0.00075"},
        {dec(-15) * dec(5000), -8, "-0.0015 x 0.5"},
        {Currency(10) / Currency(3), 33333, "10 / 3"},
        {Currency(2) / Currency(3), 6667, "2 / 3"},
        {Currency(-2) / Currency(3), -6667, "-2 / 3"},
        {dec(1) / 2, 0, "0.0001 / 2 = 0.00005"},
        {dec(3) / 2, 2, "0.0003 / 2 = 0.00015"},
        {dec(-3) / 2, -2, "-0.0003 / 2"},
        {Currency(1000) / 12, 833333, "1000 / 12"},
        {Currency(123.4567) * 3, 3703701, "whole multiplier is exact"},
        {3 * Currency(123.4567), 3703701, "either side"},
        {Currency(100) * 0.15, 150000, "by a double"},
        {0.15 * Currency(100), 150000, "by a double, either side"},
        {Currency(1) / 3.0, 3333, "by a double"},
        {Currency(1000000) / 1936.27, 5164569, "lire to euro quotient"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.risultato.raw(), c.raw) << c.che;

    // Division by zero is a domain_error, distinct from overflow, whether the divisor is an
    // amount, an integer or a double.
    EXPECT_THROW(Currency(1) / Currency(), std::domain_error);
    EXPECT_THROW(Currency(1) / 0, std::domain_error);
    EXPECT_THROW(Currency(1) / 0.0, std::domain_error);
}

TEST(Currency, RoundingHelpers)
{
    enum Modo { Pari, Su, Lontano, Giu, Zero };
    struct Caso {
        Currency x;
        int decimali;
        Modo modo;
        Currency atteso;
    };
    // The same tie tells the modes apart: -2.345 at two decimals gives -2.34 with Pari and Su,
    // since Su sends ties upwards, but -2.35 with Lontano. Giu goes towards minus infinity and
    // Zero towards zero. A negative count rounds left of the decimal point, so 2500 at -3 is a tie
    // between 2000 and 3000 and takes the even thousand. Four or more decimals leave the amount as
    // it is.
    const Caso casi[] = {
        {Currency(2.345), 2, Pari, Currency(2.34)},
        {Currency(2.355), 2, Pari, Currency(2.36)},
        {Currency(-2.345), 2, Pari, Currency(-2.34)},
        {Currency(2.3451), 2, Pari, Currency(2.35)},
        {Currency(2.345), 2, Su, Currency(2.35)},
        {Currency(-2.345), 2, Su, Currency(-2.34)},
        {Currency(-2.3451), 2, Su, Currency(-2.35)},
        {Currency(2.345), 2, Lontano, Currency(2.35)},
        {Currency(-2.345), 2, Lontano, Currency(-2.35)},
        {Currency(-2.3449), 2, Lontano, Currency(-2.34)},
        {Currency(-8.35), 1, Giu, Currency(-8.4)},
        {Currency(8.35), 1, Giu, Currency(8.3)},
        {Currency(-8.35), 1, Zero, Currency(-8.3)},
        {Currency(-8.3), 0, Giu, Currency(-9)},
        {Currency(-8.3), 0, Zero, Currency(-8)},
        {Currency(1500), -3, Pari, Currency(2000)},
        {Currency(2500), -3, Pari, Currency(2000)},
        {Currency(1999.5), -3, Giu, Currency(1000)},
        {Currency(12.3456), 4, Pari, Currency(12.3456)},
        {Currency(12.3456), 9, Giu, Currency(12.3456)},
    };
    for (const Caso& c : casi) {
        Currency r;
        switch (c.modo) {
        case Pari: r = c.x.roundHalfEven(c.decimali); break;
        case Su: r = c.x.roundHalfUp(c.decimali); break;
        case Lontano: r = c.x.roundHalfAwayFromZero(c.decimali); break;
        case Giu: r = c.x.floor(c.decimali); break;
        case Zero: r = c.x.trunc(c.decimali); break;
        }
        EXPECT_EQ(r, c.atteso) << c.x.toString().toStdString() << " at " << c.decimali << " mode " << c.modo;
    }
}

TEST(Currency, TextForms)
{
    struct Caso {
        const char* testo;
        bool valido;
        int64_t raw;
    };
    // Comma and point both serve as decimal separator, but not together. Further digits round half
    // to even, and every digit counts: 2.00005 is a tie and stays at 20000, while 2.000050001 lies
    // just over it and gives 20001. The last entry is one ten-thousandth above the largest amount.
    const Caso casi[] = {
        {"123", true, 1230000},       {"-12.5", true, -125000},   {"0,0001", true, 1},
        {" 7.25 ", true, 72500},      {"+3", true, 30000},        {".5", true, 5000},
        {"2.00005", true, 20000},     {"2.00015", true, 20002},   {"2.000050001", true, 20001},
        {"1.2", true, 12000},         {"", false, 0},             {"-", false, 0},
        {"1.234,50", false, 0},       {"12a", false, 0},          {"1e3", false, 0},
        {"922337203685477.5808", false, 0},
    };
    for (const Caso& c : casi) {
        const auto v = Currency::parse(QString::fromUtf8(c.testo));
        // For refused texts only the absence of a value is checked; their raw column is unused.
        ASSERT_EQ(v.has_value(), c.valido) << c.testo;
        if (v)
            EXPECT_EQ(v->raw(), c.raw) << c.testo;
    }

    // Written text uses a point, without trailing zeros or grouping.
    EXPECT_EQ(dec(-12345000).toString(), "-1234.5");
    EXPECT_EQ(dec(1).toString(), "0.0001");
    EXPECT_EQ(Currency().toString(), "0");
    EXPECT_EQ(Currency(516.46).toString(), "516.46");
}
