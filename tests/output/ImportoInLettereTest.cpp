// The amount in words of the payment slips.
#include "output/ImportoInLettere.h"
#include "storage/Bollettini.h"
#include "storage/QRB1.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zp;

// Checks amounts spelled out in Italian, first by passing values straight to ImportoInLettere,
// then through Importo_in_lettere, which reads the global boll_totale and leaves its text in the
// global stringa_appoggio. The expected words run together without spaces, then come a comma and
// two digits of cents; a whole part of zero gives no word.
TEST(ImportoInLettere, Cases)
{
    struct Caso {
        double importo;
        const char* parole;
    } casi[] = {
        {0, ",00"},
        {0.5, ",50"},
        {1, "uno,00"},
        {2, "due,00"},
        {21, "ventuno,00"},
        {23, "ventitre,00"},
        {28, "ventotto,00"},
        {31, "trentuno,00"},
        {99, "novantanove,00"},
        {100, "cento,00"},
        {101, "centouno,00"},
        {118, "centodiciotto,00"},
        {1000, "mille,00"},
        {1001, "milleuno,00"},
        {2000, "duemila,00"},
        {21000, "ventunomila,00"},
        {101000, "centounmila,00"},
        {1234.56, "milleduecentotrentaquattro,56"},
        {12345.67, "dodicimilatrecentoquarantacinque,67"},
        {1000000, "unmilione,00"},
        {2500000, "duemilionicinquecentomila,00"},
        {21000000, "ventunomilioni,00"},
        {101000000, "centounmilioni,00"},
        {1000000000, "unmiliardo,00"},
        {2000000000, "duemiliardi,00"},
        {99999999999.99, "novantanovemiliardinovecentonovantanovemilioninovecentonovantanovemila"
                         "novecentonovantanove,99"},
        // Beyond eleven digits the groups go on the same way.
        {123456789012.0, "centoventitremiliardiquattrocentocinquantaseimilionisettecentoottantanovemila"
                         "dodici,00"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed amount tells which
    // row failed.
    for (const auto& c : casi)
        EXPECT_EQ(ImportoInLettere(Currency(c.importo)), QString::fromLatin1(c.parole)) << c.importo;
}

TEST(ImportoInLettere, RoundedToTheCentBeforeWordsAndCentsAreTaken)
{
    // Sums held in floating point fall just below or above a whole cent:
    // the words always follow the rounded amount.
    double somma = 0;
    for (int i = 0; i < 10; ++i)
        somma += 0.1; // 0.9999999999999999
    // Cutting off the decimals instead of rounding would give ",99" here.
    EXPECT_EQ(ImportoInLettere(Currency(somma)), QStringLiteral("uno,00"));
    EXPECT_EQ(ImportoInLettere(Currency(19.999999999)), QStringLiteral("venti,00"));
    EXPECT_EQ(ImportoInLettere(Currency(2.345)), QStringLiteral("due,35"));
    // The carry from the cents changes the words too: 999.995 becomes 1000.00.
    EXPECT_EQ(ImportoInLettere(Currency(999.995)), QStringLiteral("mille,00"));
}

TEST(ImportoInLettere, NegativeAmountSaysSo)
{
    EXPECT_EQ(ImportoInLettere(Currency(-5.5)), QStringLiteral("menocinque,50"));
    // The sign follows the rounded amount: -0.001 becomes zero, so no "meno" is written.
    EXPECT_EQ(ImportoInLettere(Currency(-0.001)), QStringLiteral(",00"));
}

TEST(ImportoInLettere, SlipTotalInTheScratchString)
{
    const double totale = boll_totale;
    boll_totale = 1234.56;
    // Old text, to show that the call replaces the string and doesn't append to it.
    stringa_appoggio = QStringLiteral("vecchio");
    Importo_in_lettere();
    EXPECT_EQ(stringa_appoggio, QStringLiteral("milleduecentotrentaquattro,56"));
    // Not a number has no wording: the string must end up empty, not keep the previous result.
    boll_totale = std::nan("");
    Importo_in_lettere();
    EXPECT_EQ(stringa_appoggio, QString());
    boll_totale = totale;
}
