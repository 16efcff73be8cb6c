/*
 * Table-driven checks of the amount, measure and number conversions, plus the clearing of the
 * payment-slip buffer. Most tests list inputs with their expected results and run each row through
 * the function under test. Several of those functions also rewrite their argument, so rows are
 * copied into a local variable and both the return value and the variable are compared. The
 * lira/euro rate and the slip fields are globals shared with the program, so the tests set them
 * before calling, and a scope guard puts the rate back.
 */
#include <gtest/gtest.h>

#include "storage/Bollettini.h"
#include "storage/Conversioni.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <cmath>
#include <limits>
#include <stdexcept>

// Texts shown as they read in failure reports.
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
// gtest finds a PrintTo overload by argument-dependent lookup, so this one has to stand in the
// global namespace with QString. The macro keeps a second definition out when sources are joined
// in one translation unit.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

using namespace zp;

namespace zp {
// Amounts shown as decimals in failure reports.
#ifndef ZP_TEST_PRINTTO_CURRENCY
#define ZP_TEST_PRINTTO_CURRENCY
// Currency belongs to zp, so its overload has to be declared in zp to be found by the same lookup.
static void PrintTo(const Currency& c, std::ostream* os)
{
    *os << c.toString().toStdString();
}
#endif
} // namespace zp

namespace {

// Restores the lira/euro rate a test changes.
struct CambioLireEuro {
    // The rate is read when the guard is constructed, so the guard must be declared before the
    // test assigns a new rate.
    double salvato = cambio_lire_euro;
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or
    // an exception.
    ~CambioLireEuro() { cambio_lire_euro = salvato; }
};

} // namespace

TEST(Conversioni, LireToEuro)
{
    CambioLireEuro cambio;
    cambio_lire_euro = 1936.27;
    struct Caso {
        Currency lire;
        Currency euro;
    };
    // The first row gives 1000000 / 1936.27 = 516.4569, cut to 516.456, then rounded to 516.46.
    // One lira gives 0.0005, which is cut to 0.000 and ends as zero.
    const Caso casi[] = {
        {Currency(1000000), Currency(516.46)},
        {Currency(10000), Currency(5.16)},
        {Currency(-1000000), Currency(-516.46)},
        {Currency(1), Currency()},
        {Currency(), Currency()},
        {Currency(9), Currency(0)},          // 0.0046 -> 0.004 -> 0.00
        {Currency(10), Currency(0.01)},      // 0.0052 -> 0.005 -> 0.01
        {Currency(-10), Currency(-0.01)},
        {Currency(1936.27), Currency(1)},
        {Currency(2000000000000), Currency(1032913798.18)},
    };
    for (const Caso& c : casi) {
        // The function overwrites the amount it receives, so it works on a copy and the const row
        // stays available for the messages.
        Currency importo = c.lire;
        EXPECT_EQ(Converti_lire_euro(importo), c.euro) << c.lire.toString().toStdString();
        EXPECT_EQ(importo, c.euro) << "the caller's amount is replaced";
    }
}

TEST(Conversioni, LireToEuroRoundsTheQuotientInTheOrderOfTheRule)
{
    CambioLireEuro cambio;
    // With a rate of 1 the quotient is the amount itself: rounded to four
    // decimals, cut to three, then half up on the third.
    cambio_lire_euro = 1;
    // The input is a double because Currency holds four decimals and could not carry 0.00499996
    // into the table.
    struct Caso {
        double quoziente;
        Currency euro;
    };
    // The rows depend on the order of the steps. 0.00499996 rounded straight to two decimals would
    // give 0.00, and 0.0045 rounded instead of cut to three would become 0.005 and then 0.01.
    // Negative halves move away from zero, so -2.345 gives -2.35.
    const Caso casi[] = {
        {0.00499996, Currency(0.01)}, // 0.0050 -> 0.005 -> 0.01
        {0.00449, Currency(0)},       // 0.0045 -> 0.004 -> 0.00
        {0.0049, Currency(0)},        // 0.0049 -> 0.004 -> 0.00
        {2.345, Currency(2.35)},
        {2.3449, Currency(2.34)},
        {-2.345, Currency(-2.35)},
        {12.3456, Currency(12.35)},
    };
    for (const Caso& c : casi) {
        Currency importo(c.quoziente);
        EXPECT_EQ(Converti_lire_euro(importo), c.euro) << c.quoziente;
    }
}

TEST(Conversioni, ZeroRateBecomesOne)
{
    CambioLireEuro cambio;
    cambio_lire_euro = 0;
    Currency importo(12.3456);
    EXPECT_EQ(Converti_lire_euro(importo), Currency(12.35));
    EXPECT_EQ(importo, Currency(12.35));
    // The zero is replaced in the global itself, not just inside the calculation, so later
    // conversions also divide by 1.
    EXPECT_EQ(cambio_lire_euro, 1.0);
}

TEST(Conversioni, DecimalCommaAndTwips)
{
    struct Caso {
        const char* testo;
        double valore;
        const char* dopo;
    };
    // Only the first comma becomes a point, and that change stays in the caller's text. "1,5,5"
    // turns into "1.5,5", where reading stops at the second comma and yields 1.5.
    const Caso casi[] = {
        {"2,5", 2.5, "2.5"}, {"1,5,5", 1.5, "1.5,5"}, {"", 0, ""},
        {"12", 12, "12"},    {"abc", 0, "abc"},       {" 3,25 cm", 3.25, " 3.25 cm"},
    };
    for (const Caso& c : casi) {
        QString testo = QString::fromUtf8(c.testo);
        EXPECT_DOUBLE_EQ(Valore_decimale(testo), c.valore) << c.testo;
        EXPECT_EQ(testo, QString::fromUtf8(c.dopo)) << c.testo;
    }

    QString testo = "2,54";
    // The results fit 567 twips per centimetre: 2.54 * 567 = 1440.18, which rounds to 1440.
    // Results too large for 32 bits stop at the limits of int32_t instead of throwing as Intero32
    // does.
    EXPECT_EQ(Cm_in_twips(testo), 1440);
    EXPECT_EQ(testo, "2,54") << "the caller's text is not changed";
    EXPECT_EQ(Cm_in_twips("21"), 11907);
    EXPECT_EQ(Cm_in_twips("1,5"), 850); // 850.5 to the even neighbour
    EXPECT_EQ(Cm_in_twips("2,5"), 1418); // 1417.5 to the even neighbour
    EXPECT_EQ(Cm_in_twips(""), 0);
    EXPECT_EQ(Cm_in_twips("99999999"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Cm_in_twips("-99999999"), std::numeric_limits<int32_t>::min());

    // The way back divides by 567 and writes two decimals with a comma and no thousands separator:
    // 1440 / 567 = 2.5397 gives "2,54".
    EXPECT_EQ(Twips_in_cm(11907), "21,00");
    EXPECT_EQ(Twips_in_cm(0), "0,00");
    EXPECT_EQ(Twips_in_cm(1440), "2,54");
    EXPECT_EQ(Twips_in_cm(2835), "5,00");
    EXPECT_EQ(Twips_in_cm(5670000), "10000,00");
}

TEST(Conversioni, ClearingTheSlipBuffer)
{
    // The arrays have kRigheBollettino + 1 elements. Element 0 is filled too, so that the test can
    // tell whether the clearing touches it.
    for (int i = 0; i <= kRigheBollettino; ++i) {
        boll_edificio[i] = boll_descrizione_unita[i] = boll_scala[i] = "x";
        boll_piano[i] = boll_interno[i] = boll_scadenza[i] = boll_causale[i] = "y";
        boll_numero[i] = i;
        boll_importo[i] = 10.5;
    }
    boll_totale = 1060.5;
    boll_data_emissione = "01/02/2024";
    boll_nome_modulo = "Bollettino";
    boll_anteprima = 1;

    Azzera_stampa_bollettini();

    for (int i = 1; i <= kRigheBollettino; ++i) {
        EXPECT_TRUE(boll_edificio[i].isEmpty() && boll_descrizione_unita[i].isEmpty() && boll_scala[i].isEmpty()
                    && boll_piano[i].isEmpty() && boll_interno[i].isEmpty() && boll_scadenza[i].isEmpty()
                    && boll_causale[i].isEmpty())
            << i;
        EXPECT_EQ(boll_numero[i], 0.0) << i;
        EXPECT_EQ(boll_importo[i], 0.0) << i;
    }
    EXPECT_EQ(boll_totale, 0.0);
    EXPECT_TRUE(boll_data_emissione.isEmpty());
    // The form name and the preview flag are not part of what gets cleared and must survive the
    // call.
    EXPECT_EQ(boll_nome_modulo, "Bollettino");
    EXPECT_EQ(boll_anteprima, 1);
    // Clearing starts from element 1, so element 0 keeps what the loop above put there.
    EXPECT_EQ(boll_scala[0], "x");
    EXPECT_EQ(boll_importo[0], 10.5);
    boll_nome_modulo.clear();
    boll_anteprima = 0;
}

TEST(Numeri, WholePartAndTruncation)
{
    // Int goes down to the next lower whole number and Fix cuts toward zero, so they differ only
    // for negative values with a fraction: -8.3 gives -9 and -8.
    EXPECT_EQ(Int(-8.3), -9.0);
    EXPECT_EQ(Int(8.7), 8.0);
    EXPECT_EQ(Fix(-8.3), -8.0);
    EXPECT_EQ(Fix(8.7), 8.0);
    EXPECT_EQ(Int(Currency(-8.3)), Currency(-9));
    EXPECT_EQ(Fix(Currency(-8.3)), Currency(-8));
    EXPECT_EQ(Int(Currency(-8)), Currency(-8));
}

TEST(Numeri, IntegerConversionsRoundHalfToEvenAndNeverWrap)
{
    struct Caso {
        double x;
        int32_t atteso;
    };
    // -32768.5 is below the 16-bit range as written, but its even neighbour is -32768, so it is
    // accepted. The range applies to the rounded value.
    const Caso casi[] = {{2.5, 2},   {3.5, 4},          {-2.5, -2},        {-3.5, -4},
                         {2.49, 2},  {2.51, 3},         {32767.4, 32767},  {-32768.5, -32768},
                         {0.5, 0},   {1.5, 2},          {-0.4, 0},         {283.5, 284}};
    for (const Caso& c : casi) {
        EXPECT_EQ(Intero16(c.x), c.atteso) << c.x;
        EXPECT_EQ(Intero32(c.x), c.atteso) << c.x;
    }
    EXPECT_EQ(Intero32(2147483647.4), 2147483647);
    EXPECT_EQ(Intero16(Currency(2.5)), 2);
    EXPECT_EQ(Intero16(Currency(-3.5)), -4);
    EXPECT_EQ(Intero32(Currency(100000.5)), 100000);

    // 32767.5 lies between 32767 and 32768 and goes to the even 32768, one past the limit, so it
    // throws. NaN has no integer value and throws as well.
    EXPECT_THROW(Intero16(32767.5), std::overflow_error);
    EXPECT_THROW(Intero16(-32768.6), std::overflow_error);
    EXPECT_THROW(Intero16(40000), std::overflow_error);
    EXPECT_THROW(Intero32(2147483647.5), std::overflow_error);
    EXPECT_THROW(Intero32(std::nan("")), std::overflow_error);
    EXPECT_THROW(Intero16(Currency(32768)), std::overflow_error);
}

TEST(Numeri, LeadingNumberOfAText)
{
    struct Caso {
        const char* testo;
        double valore;
    };
    // Leading blanks, tabs and line feeds are skipped, then reading stops at the first character
    // that cannot continue the number. A comma, an exponent letter or a second point ends it, and
    // a blank after the sign leaves no number at all, so "- 5" gives 0.
    const Caso casi[] = {
        {"12,5", 12},     {" 7 kg", 7},    {"-.5x", -0.5}, {"abc", 0},        {"", 0},
        {"  -12.75", -12.75}, {"+3", 3},   {"3.2.1", 3.2}, {"00000123", 123}, {"1e3", 1},
        {"-", 0},         {".", 0},        {"- 5", 0},     {"\t\n42", 42},    {"0.1", 0.1},
        {"__/__/2024", 0}, {"07/03/2016", 7},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Val(QString::fromUtf8(c.testo)), c.valore) << c.testo;
    // Minus zero compares equal to zero, so only the sign bit can show that "-0" gives a plain
    // zero.
    EXPECT_FALSE(std::signbit(Val("-0")));
}

TEST(Numeri, DecimalFormPrecededByOneBlank)
{
    struct Caso {
        double x;
        const char* conBlank;
        const char* senza;
    };
    // The blank stands where a minus sign would be, and the zero before the point is dropped.
    // Fifteen significant digits are kept, so 0.1 + 0.2 reads .3, and 1e15, which needs sixteen,
    // switches to the exponent form.
    const Caso casi[] = {
        {13, " 13", "13"},
        {-4, "-4", "-4"},
        {0, " 0", "0"},
        {0.5, " .5", ".5"},
        {-0.5, "-.5", "-.5"},
        {12.5, " 12.5", "12.5"},
        {0.1 + 0.2, " .3", ".3"},
        {1234567.891, " 1234567.891", "1234567.891"},
        {123456789012345, " 123456789012345", "123456789012345"},
        {1e15, " 1E+15", "1E+15"},
        {0.0001, " .0001", ".0001"},
        {0.000015, " 1.5E-05", "1.5E-05"},
        {-0.0, " 0", "0"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(Str(c.x), QString::fromUtf8(c.conBlank)) << c.x;
        EXPECT_EQ(NumeroInTesto(c.x), QString::fromUtf8(c.senza)) << c.x;
    }
    EXPECT_EQ(Str(Currency(-1234.5)), "-1234.5");
    EXPECT_EQ(Str(Currency(0.25)), " .25");
    EXPECT_EQ(NumeroInTesto(Currency(7)), "7");
}
