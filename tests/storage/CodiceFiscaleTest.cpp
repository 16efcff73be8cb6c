/*
 * Checks the validation and printing of Italian tax codes, both the sixteen-character personal
 * code and the eleven-digit numeric one. Tables of codes first fix what the plain checks answer,
 * then the same kinds of code go through the functions that warn the user, with a recorder
 * catching message boxes and beeps. The personal checks take the code by reference and may hand it
 * back upper-case, so those tests also look at the variable after the call. The spacing of codes
 * and dates for the boxes of a certificate is compared character by character.
 */
#include <gtest/gtest.h>

#include "storage/CodiceFiscale.h"
#include "support/MessaggiRegistrati.h"

// Texts shown as they read in failure reports.
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
// gtest finds this overload through the argument's type, so it stands in the global namespace
// beside QString; the macro around it prevents a second definition in the same translation unit.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

using namespace zp;

TEST(CodiceFiscale, PersonalCodes)
{
    using E = EsitoCodiceFiscale;
    // dopo is the text left in the caller's variable, which the check may rewrite.
    struct Caso {
        const char* codice;
        E esito;
        const char* dopo;
    };
    // The check letter is worked out on the characters as written, so putting N for the 2 in
    // RSSMRA85T10A562S changes the final S to H, and keeping the S is NonCorretto. Upper-casing
    // happens only at the right length: the fifteen-character code comes back in lower case. A
    // trailing blank is not trimmed and makes the length wrong.
    const Caso casi[] = {
        {"RSSMRA80A01H501U", E::Corretto, "RSSMRA80A01H501U"},
        {"RSSMRA85T10A562S", E::Corretto, "RSSMRA85T10A562S"},
        {"BNCGPP75L41F205R", E::Corretto, "BNCGPP75L41F205R"},
        // Omocodia: digits replaced by letters keep the same rule.
        {"RSSMRA85T10A56NH", E::Corretto, "RSSMRA85T10A56NH"},
        {"RSSMRA85T1LA562V", E::Corretto, "RSSMRA85T1LA562V"},
        {"VRDLGU60P30RLMVP", E::Corretto, "VRDLGU60P30RLMVP"},
        // Lower case passes and comes back upper-case.
        {"rssmra80a01h501u", E::Corretto, "RSSMRA80A01H501U"},
        {"RSSMRA80A01H501T", E::NonCorretto, "RSSMRA80A01H501T"},
        {"rssmra85t10a56nh", E::Corretto, "RSSMRA85T10A56NH"},
        {"RSSMRA85T10A56NS", E::NonCorretto, "RSSMRA85T10A56NS"},
        // A character outside A-Z and 0-9 is never accepted.
        {"RSSMRA80A01H50-U", E::NonCorretto, "RSSMRA80A01H50-U"},
        {"RSSMRÀ80A01H501U", E::NonCorretto, "RSSMRÀ80A01H501U"},
        // Lengths.
        {"", E::Vuoto, ""},
        {"                ", E::Vuoto, "                "},
        {"RSSMRA80A01H501", E::Errato, "RSSMRA80A01H501"},
        {"RSSMRA80A01H501U ", E::Errato, "RSSMRA80A01H501U "},
        {"rssmra80a01h501", E::Errato, "rssmra80a01h501"},
    };
    for (const Caso& c : casi) {
        // The À has to arrive as one character; taken as two bytes it would make the code
        // seventeen long, and the answer would be Errato instead of NonCorretto.
        QString codice = QString::fromUtf8(c.codice);
        EXPECT_EQ(VerificaCodiceFiscale(codice), c.esito) << c.codice;
        EXPECT_EQ(codice, QString::fromUtf8(c.dopo)) << c.codice;
    }
}

TEST(CodiceFiscale, NumericCodes)
{
    struct Caso {
        const char* codice;
        bool corretto;
    };
    // In 12345678903 the digits in odd places add up to 25, and those in even places, doubled and
    // less 9 when above 9, to 22; 47 needs 3 to reach the next ten. Eleven zeros satisfy the sum
    // but are refused all the same, while an empty code passes.
    const Caso casi[] = {
        {"12345678903", true},
        {"01234567897", true},
        {"00780840773", true},
        {"10000000090", true}, // a total ending in 0 needs the check digit 0
        {"12345678904", false},
        {"00000000000", false},
        {"1234567890", false},
        {"123456789033", false},
        {"1234567890A", false},
        {"", true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CodiceNumericoCorretto(QString::fromUtf8(c.codice)), c.corretto) << c.codice;

    // A character that is not a digit counts as 0 in the sum.
    EXPECT_EQ(CifraControlloCodiceNumerico("1X00000009"), 0);
}

TEST(CodiceFiscale, CertificateBoxes)
{
    // The gaps are uneven, one or two blanks according to the position: 16 characters and 24
    // blanks make the 40 of the next check.
    EXPECT_EQ(Codice_caselle("ABCDEFGHIJKLMNOP"), "A  B  C D E  F G  H  I  J K L  M  N O  P");
    EXPECT_EQ(Codice_caselle("ABCDEFGHIJKLMNOP").size(), 40);
    // A shorter code keeps the gaps of the places it does not fill, here 8 trailing blanks; an
    // empty one leaves all 24. Characters after the sixteenth are dropped.
    EXPECT_EQ(Codice_caselle("12345678903"), "1  2  3 4 5  6 7  8  9  0 3" + QString(8, u' '));
    EXPECT_EQ(Codice_caselle(""), QString(24, u' '));
    EXPECT_EQ(Codice_caselle("ABCDEFGHIJKLMNOPQRS"), "A  B  C D E  F G  H  I  J K L  M  N O  P");
    EXPECT_EQ(Data_caselle("07032016"), "07   03   2016");
    // The two gaps of three blanks remain even without a date.
    EXPECT_EQ(Data_caselle(""), "      ");
}

TEST(CodiceFiscale, WarningsNeverStopTheCaller)
{
    const QString errato = QString::fromUtf8("Il codice fiscale è errato");
    const QString nonCorretto = QString::fromUtf8("Il codice fiscale non è corretto");
    struct Caso {
        const char* codice;
        const char* messaggio; // nullptr: no message
    };
    // Blanks alone count as no code and raise nothing; a wrong length and a wrong check letter
    // have different texts.
    const Caso personali[] = {
        {"rssmra80a01h501u", nullptr},
        {"   ", nullptr},
        {"RSSMRA80A01H501", "errato"},
        {"RSSMRA80A01H501T", "non corretto"},
    };
    for (const Caso& c : personali) {
        test::MessaggiRegistrati messaggi;
        QString codice = QString::fromUtf8(c.codice);
        Controllo_codice_fiscale(codice);
        if (!c.messaggio) {
            EXPECT_TRUE(messaggi.vuoto()) << c.codice;
            continue;
        }
        // Stops the test here when no message came, since the checks below read the last one.
        ASSERT_EQ(messaggi.conta(), 1) << c.codice;
        const QString atteso = QString::fromUtf8(c.messaggio) == "errato" ? errato : nonCorretto;
        EXPECT_EQ(messaggi.ultimo(), (test::MessaggioRegistrato{atteso, 48, QString()})) << c.codice;
        EXPECT_EQ(messaggi.beep(), 1) << c.codice << ": the message box's own beep only";
    }

    {
        test::MessaggiRegistrati messaggi;
        // The warning function passes the upper-case form back to its caller too, not just the
        // plain check.
        QString codice = "rssmra80a01h501u";
        Controllo_codice_fiscale(codice);
        EXPECT_EQ(codice, "RSSMRA80A01H501U");
    }

    const Caso numerici[] = {
        {"12345678903", nullptr},
        {"", nullptr},
        {"00000000000", "non corretto"},
        {"1234567890", "non corretto"},
        {"12345678904", "non corretto"},
    };
    for (const Caso& c : numerici) {
        test::MessaggiRegistrati messaggi;
        // The code is passed as a temporary, so nothing is read back from it, unlike the personal
        // code above.
        Controllo_codice_numerico(QString::fromUtf8(c.codice));
        if (!c.messaggio) {
            EXPECT_TRUE(messaggi.vuoto()) << c.codice;
            EXPECT_EQ(messaggi.beep(), 0) << c.codice;
            continue;
        }
        ASSERT_EQ(messaggi.conta(), 1) << c.codice;
        // Wrong length, wrong check digit and all zeros share one text here, with 64 where the
        // personal code has 48.
        EXPECT_EQ(messaggi.ultimo(), (test::MessaggioRegistrato{nonCorretto, 64, QString()})) << c.codice;
        EXPECT_EQ(messaggi.beep(), 2) << c.codice << ": its own and the message box's";
    }
}
