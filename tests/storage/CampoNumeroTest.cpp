// The number field: what is typed or pasted beyond its digits, decimals
// and sign is refused with a beep, a point and the keypad's decimal key are
// the decimal comma, and the value read is always the number shown.
#include "platform/widgets/CampoNumero.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"

#include <gtest/gtest.h>

using namespace zp;
using namespace zp::test;

namespace {

// Each row sets up its own field, and rifiutati is compared for equality, so a row proves both
// that refused keys beep and that accepted ones stay silent.
struct CasoDigitato {
    const char* caso;
    int interi, decimali;
    bool negativi;
    const char* digitato;  // kTastoDecimale: the keypad's decimal key
    const char* mostrato;
    double valore;
    int rifiutati;         // the keys refused, one beep each
};

TEST(CampoNumeroTest, ATypedKeyBeyondTheRuleIsRefusedWithABeep)
{
    // The literals holding \x01 are split in two because a hex escape takes in every hex digit
    // after it: "\x0125" would be one oversized character instead of the key followed by 25. In
    // "1,2.3" only the point is refused, and the 3 typed after it still lands as the second
    // decimal, giving 1,23.
    const CasoDigitato casi[] = {
        {"euro amount, a seventh digit", 6, 2, false, "1500000", "150000", 150000, 1},
        {"euro amount with decimals", 6, 2, false, "999999,999", "999999,99", 999999.99, 1},
        {"lira amount, a tenth digit", 9, 0, false, "1500000000", "150000000", 150000000, 1},
        {"lira amount refuses the comma", 9, 0, false, "100,5", "1005", 1005, 1},
        {"lira amount refuses the point", 9, 0, false, "100.5", "1005", 1005, 1},
        {"a point is the decimal comma", 6, 2, false, "200.50", "200,50", 200.5, 0},
        {"a tariff of 0.45", 6, 2, false, "0.45", "0,45", 0.45, 0},
        {"the keypad's decimal key", 6, 2, false, "7\x01" "25", "7,25", 7.25, 0},
        {"a second separator", 6, 2, false, "1,2.3", "1,23", 1.23, 1},
        {"a rate of 20.5", 2, 2, false, "20.5", "20,5", 20.5, 0},
        {"no sign where values are not negative", 6, 2, false, "-5", "5", 5, 1},
        {"a sign where they may be", 9, 0, true, "-5", "-5", -5, 0},
        {"a sign only at the start", 9, 0, true, "5-", "5", 5, 1},
        {"digits only: letters and signs", 9, 0, false, "1O5", "15", 15, 1},
        {"digits only: the keypad's decimal key", 9, 0, false, "12\x01" "9", "129", 129, 1},
    };
    for (const CasoDigitato& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        // Field and recorder are both new for each row, so neither text nor beeps carry over from
        // the row before.
        CampoNumero campo(QStringLiteral("text3"), c.interi, c.decimali, c.negativi);
        Digita(&campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(campo.text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(campo.Valore(), Currency(c.valore));
        EXPECT_EQ(messaggi.beep(), c.rifiutati);
    }
}

TEST(CampoNumeroTest, APasteIsTakenWholeOrRefusedWhole)
{
    // A refused paste leaves the field empty instead of keeping what would fit: "1234567" in a
    // field of six digits is not cut to 123456. The point is read by its place: in "1.234,56" it
    // separates thousands and is dropped, in "200.50" it becomes the comma.
    const struct {
        const char* caso;
        int interi, decimali;
        const char* incollato;
        const char* mostrato;
        bool beep;
    } casi[] = {
        {"letters and a sign among the digits", 17, 0, "12AB-3", "", true},
        {"an Italian amount with its thousands points", 9, 2, "1.234,56", "1234,56", false},
        {"a whole amount with its thousands points", 9, 0, "1.500.000", "1500000", false},
        {"a decimal point", 6, 2, "200.50", "200,50", false},
        {"more digits than the field takes", 6, 2, "1234567", "", true},
        {"an amount of lire with decimals", 9, 0, "10,5", "", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        CampoNumero campo(QStringLiteral("Text650"), c.interi, c.decimali);
        Incolla(&campo, QString::fromLatin1(c.incollato));
        EXPECT_EQ(campo.text(), QString::fromLatin1(c.mostrato));
        // Only the presence of a beep matters here, not how many a refused paste gives.
        EXPECT_EQ(messaggi.beep() > 0, c.beep);
    }
}

TEST(CampoNumeroTest, BoundsRefuseAValueAsItIsTyped)
{
    MessaggiRegistrati messaggi;
    CampoNumero percentuale(QStringLiteral("text2"), 3, 2);
    // The bound is tested on the number each key would produce. With 0 to 100, the keys 1 and 5
    // pass, and the 0 that would make 150 is refused although three whole digits are allowed.
    percentuale.ImpostaLimiti(0, 100);
    Digita(&percentuale, QStringLiteral("150"));
    EXPECT_EQ(percentuale.text(), QStringLiteral("15"));
    Riscrivi(&percentuale, QStringLiteral("100,5"));
    // The comma is accepted because "100," still reads as 100; the 5 would make 100,5 and is
    // refused.
    EXPECT_EQ(percentuale.text(), QStringLiteral("100,"));
    EXPECT_EQ(percentuale.Valore(), Currency(100));
    // One beep for the 0 of 150 and one for the 5 of 100,5.
    EXPECT_EQ(messaggi.beep(), 2);
}

TEST(CampoNumeroTest, TheValueShownInTheFieldsFormat)
{
    CampoNumero euro(QStringLiteral("text3"), 6, 2, true);
    // Missing decimals are filled with zeros and no thousands point is written.
    euro.ImpostaValore(Currency(1234.5));
    EXPECT_EQ(euro.text(), QStringLiteral("1234,50"));
    // Exactly half a cent is rounded away from zero; rounding to even would lose it and show zero.
    euro.ImpostaValore(Currency(-0.005));
    EXPECT_EQ(euro.text(), QStringLiteral("-0,01"));
    CampoNumero lire(QStringLiteral("text3"), 9, 0);
    lire.ImpostaValore(Currency(1500000));
    EXPECT_EQ(lire.text(), QStringLiteral("1500000"));
    // An empty field, a lone sign and a trailing comma read as 0, 0 and the
    // number before the comma.
    EXPECT_EQ(ValoreNumero(QString()), Currency());
    EXPECT_EQ(ValoreNumero(QStringLiteral("-")), Currency());
    EXPECT_EQ(ValoreNumero(QStringLiteral("12,")), Currency(12));
    // Read without a field, the text may still carry a sign and thousands points: the point is
    // dropped and the comma starts the decimals.
    EXPECT_EQ(ValoreNumero(QStringLiteral("-1.200,50")), Currency(-1200.5));
}

} // namespace
