/*
 * Checks typed dates, the conversions between their text forms, day serials, the fixable current
 * day and the two checks that warn the user. Dates travel as dd/mm/yyyy when typed, as yyyymmdd
 * when stored or compared, and as ddmmyyyy in between. The pure functions are tested through
 * tables, and the stored-date reader is compared with DataDaChiave over a large range of keys. The
 * last two tests use a message recorder to count boxes and beeps, and the final one also sets the
 * global management period.
 */
#include <gtest/gtest.h>

#include "storage/Date.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"

// Texts shown as they read in failure reports.
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
// Being static, the function is private to its translation unit, so several test sources can
// define it and still link together.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

using namespace zp;

TEST(Date, ValidationOfTypedDates)
{
    struct Caso {
        const char* data;
        bool valida;
        const char* dopo; // the caller's variable afterwards
    };
    // Valid years run from 1901 to 2050, so 29/02/1900 fails both on the year and on the leap
    // rule. A text is emptied when its leading number is 0, which includes "00/05/2010";
    // "1_/05/2010" starts with 1, so it is refused but kept for the user to correct.
    const Caso casi[] = {
        {"29/02/2020", true, "29/02/2020"},
        {"29/02/2048", true, "29/02/2048"},
        {"29/02/2000", true, "29/02/2000"},
        {"29/02/2019", false, "29/02/2019"},
        {"29/02/1900", false, "29/02/1900"},
        {"30/02/2004", false, "30/02/2004"},
        {"28/02/2019", true, "28/02/2019"},
        {"31/04/2010", false, "31/04/2010"},
        {"31/06/2010", false, "31/06/2010"},
        {"31/09/2010", false, "31/09/2010"},
        {"31/11/2010", false, "31/11/2010"},
        {"31/12/2010", true, "31/12/2010"},
        {"30/04/2010", true, "30/04/2010"},
        {"31/01/2010", true, "31/01/2010"},
        {"32/01/2010", false, "32/01/2010"},
        {"10/13/2010", false, "10/13/2010"},
        {"10/00/2010", false, "10/00/2010"},
        {"01/01/1901", true, "01/01/1901"},
        {"31/12/2050", true, "31/12/2050"},
        {"31/12/1900", false, "31/12/1900"},
        {"01/01/2051", false, "01/01/2051"},
        // Masks and texts with no leading number are emptied.
        {"__/__/____", false, ""},
        {"__/__/__", false, ""},
        {"__/__/2024", false, ""},
        {"00/05/2010", false, ""},
        {"", false, ""},
        {"abc", false, ""},
        {"1_/05/2010", false, "1_/05/2010"},
        // The separators are not examined.
        {"01-05-2010", true, "01-05-2010"},
        {"01.05.2010", true, "01.05.2010"},
        // Day, month or year not written with digits.
        {"1a/05/2010", false, "1a/05/2010"},
        {"01/05/20x0", false, "01/05/20x0"},
        {" 1/05/2010", false, " 1/05/2010"},
        {"+1/05/2010", false, "+1/05/2010"},
        {"01/+5/2010", false, "01/+5/2010"},
        // Wrong lengths.
        {"1/05/2010", false, "1/05/2010"},
        {"01/05/20100", false, "01/05/20100"},
    };
    for (const Caso& c : casi) {
        // DataValida may empty its argument, so each row gets its own QString, which is compared
        // afterwards.
        QString data = QString::fromUtf8(c.data);
        EXPECT_EQ(DataValida(data), c.valida) << c.data;
        EXPECT_EQ(data, QString::fromUtf8(c.dopo)) << c.data;
    }
}

TEST(Date, InsideThePeriodBothEndsIncluded)
{
    // The bounds are yyyymmdd keys while the date under test is dd/mm/yyyy, so the function has to
    // bring them to one form before comparing. 15/03/2025 has a day and month that fall inside the
    // period and is refused for its year alone.
    const QString inizio = "20230701";
    const QString fine = "20240630";
    EXPECT_TRUE(DataNelPeriodo("01/07/2023", inizio, fine));
    EXPECT_TRUE(DataNelPeriodo("30/06/2024", inizio, fine));
    EXPECT_TRUE(DataNelPeriodo("29/02/2024", inizio, fine));
    EXPECT_FALSE(DataNelPeriodo("30/06/2023", inizio, fine));
    EXPECT_FALSE(DataNelPeriodo("01/07/2024", inizio, fine));
    EXPECT_FALSE(DataNelPeriodo("15/03/2025", inizio, fine));
}

TEST(Date, ConversionsBetweenTheThreeForms)
{
    EXPECT_EQ(Data_aaaammgg("07/03/2016"), "20160307");
    EXPECT_EQ(Data_ggmmaaaa("20160307"), "07032016");
    EXPECT_EQ(Data_con_barre("07032016"), "07/03/2016");
    // The three conversions chained together return the starting text, so none of them loses or
    // swaps a part.
    EXPECT_EQ(Data_con_barre(Data_ggmmaaaa(Data_aaaammgg("31/12/2050"))), "31/12/2050");

    // Wrong shapes give wrong shapes, never a failure.
    EXPECT_EQ(Data_aaaammgg(""), "");
    EXPECT_EQ(Data_ggmmaaaa(""), "");
    EXPECT_EQ(Data_con_barre(""), "//");
    // The pieces are taken by position: the last four characters, then two from the fourth, then
    // the first two. "7/3/16" gives "3/16" + "/1" + "7/", and "abc" gives "abc" + nothing + "ab".
    EXPECT_EQ(Data_aaaammgg("7/3/16"), "3/16/17/");
    EXPECT_EQ(Data_aaaammgg("abc"), "abcab");
    EXPECT_EQ(Data_con_barre("123"), "12/3/123");
}

TEST(Date, DaySerials)
{
    struct Caso {
        QDate giorno;
        int32_t seriale;
    };
    // Day 0 is 30 December 1899 and earlier days are negative. 1 March 1900 is 61 because 1900 has
    // no 29 February. Each row is checked in both directions.
    const Caso casi[] = {
        {QDate(1899, 12, 30), 0},     {QDate(1899, 12, 31), 1},     {QDate(1899, 12, 29), -1},
        {QDate(1900, 3, 1), 61},      {QDate(1995, 1, 1), 34700},   {QDate(2015, 1, 1), 42005},
        {QDate(2024, 2, 29), 45351},  {QDate(2050, 12, 31), 55153}, {QDate(1901, 1, 1), 367},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(SerialeData(c.giorno), c.seriale) << c.giorno.toString().toStdString();
        EXPECT_EQ(DataDaSeriale(c.seriale), c.giorno) << c.seriale;
    }
}

TEST(Date, DatesToAndFromText)
{
    EXPECT_EQ(DataInTesto(QDate(2016, 3, 7)), "07/03/2016");
    EXPECT_EQ(DataInChiave(QDate(2016, 3, 7)), "20160307");
    EXPECT_EQ(DataDaTesto("07/03/2016"), QDate(2016, 3, 7));
    EXPECT_EQ(DataDaTesto("29/02/2024"), QDate(2024, 2, 29));
    // A text that is not a real date gives an invalid QDate rather than an error, so callers have
    // to test isValid(). One-digit days and months are refused too.
    EXPECT_FALSE(DataDaTesto("29/02/2023").isValid());
    EXPECT_FALSE(DataDaTesto("__/__/____").isValid());
    EXPECT_FALSE(DataDaTesto("7/3/2016").isValid());
    EXPECT_EQ(DataDaChiave("20160307"), QDate(2016, 3, 7));
    EXPECT_FALSE(DataDaChiave("20161307").isValid());
    EXPECT_FALSE(DataDaChiave("").isValid());
}

// The day of a stored date read from its bytes is the one DataDaChiave
// gives, and a text it does not read as a date is none here either.
TEST(Date, DayOfAStoredDateAsDataDaChiaveReadsIt)
{
    // The reference reading writes giorno only for a valid date, which is the behaviour expected
    // of GiornoDaChiave as well.
    auto come_qdate = [](const std::string& s, int64_t& giorno) {
        const QDate d = DataDaChiave(QString::fromStdString(s));
        if (d.isValid()) giorno = d.toJulianDay();
        return d.isValid();
    };
    auto confronta = [&](const std::string& s) {
        // Both days start from the same -1, so for a refused text the comparison below also proves
        // that GiornoDaChiave left its output alone.
        int64_t atteso = -1, letto = -1;
        const bool valida = come_qdate(s, atteso);
        // An ASSERT inside a lambda returns from the lambda only, so the remaining keys are still
        // tried after a mismatch.
        ASSERT_EQ(GiornoDaChiave(s, letto), valida) << s;
        EXPECT_EQ(letto, atteso) << s;
    };
    // The last rows separate bytes from characters. A text with accented or full-width characters
    // can count eight characters and more than eight bytes. The embedded zero byte needs the
    // explicit length 8, and its literal is split so that the following digits are not taken into
    // the escape.
    const std::string casi[] = {
        "20150101", "20151231", "20160229", "20150229", "19000229", "20000229", "21000229", "24000229",
        "00010101", "00001231", "99991231", "19991301", "19990001", "19990100", "19990132", "19990431",
        "19990430", "1999043", "199904301", "", "1999-4-3", " 1999043", "1999043 ", "+1999043",
        "2015010\xc3\xa9", "2015\xef\xbc\x90" "101", "20150\xff" "01", std::string("2015\0" "101", 8), "abcdefgh",
    };
    for (const std::string& s : casi)
        confronta(s);
    // Every month and day, 00 to 99, of years that are and are not leap,
    // and every year from 0000 on at the ends of February and of the year.
    for (const char* anno : {"1900", "2000", "2023", "2024", "0004"})
        for (int mg = 0; mg <= 9999; ++mg)
            confronta(anno + QStringLiteral("%1").arg(mg, 4, 10, QLatin1Char('0')).toStdString());
    // Year and month-day are padded with zeros to four digits each, so every key has the eight
    // digits the reader expects.
    for (int anno = 0; anno <= 9999; ++anno)
        for (const char* mg : {"0228", "0229", "0301", "1231", "0101"})
            confronta(QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0')).toStdString() + mg);
}

TEST(Date, TodayCanBeFixed)
{
    ImpostaOggi(QDate(2024, 2, 29));
    EXPECT_EQ(Oggi(), QDate(2024, 2, 29));
    // An invalid date removes the fixed day and returns to the system clock, so that later tests
    // do not run on 29 February 2024.
    ImpostaOggi(QDate());
    // The clock is read before Oggi(), and midnight may pass between the two calls, so the
    // following day is accepted too.
    const QDate prima = QDate::currentDate();
    const QDate oggi = Oggi();
    EXPECT_TRUE(oggi == prima || oggi == prima.addDays(1));
}

TEST(Date, ControlloDataReportsAfterItsOwnBeep)
{
    const test::MessaggioRegistrato nonValida{QString::fromUtf8("La data inserita non è valida"), 48, "Errore"};
    struct Caso {
        const char* data;
        bool valida;
        const char* dopo;
    };
    const Caso casi[] = {
        {"29/02/2020", true, "29/02/2020"},
        {"31/04/2010", false, "31/04/2010"},
        {"__/__/____", false, ""},
        {"__/__/2024", false, ""},
    };
    for (const Caso& c : casi) {
        // A recorder for each row keeps the counts of boxes and beeps from adding up across rows.
        test::MessaggiRegistrati messaggi;
        QString data = QString::fromUtf8(c.data);
        EXPECT_EQ(Controllo_data(data), c.valida) << c.data;
        EXPECT_EQ(data, QString::fromUtf8(c.dopo)) << c.data;
        if (c.valida) {
            EXPECT_TRUE(messaggi.vuoto()) << c.data;
            EXPECT_EQ(messaggi.beep(), 0) << c.data;
        } else {
            // The count is asserted first because ultimo() has a meaning only once a message was
            // recorded.
            ASSERT_EQ(messaggi.conta(), 1) << c.data;
            EXPECT_EQ(messaggi.ultimo(), nonValida) << c.data;
            EXPECT_EQ(messaggi.beep(), 2) << c.data << ": its own and the message box's";
        }
    }
}

TEST(Date, DataInGestioneUsesTheCurrentPeriod)
{
    const QString inizio = inizio_gestione;
    const QString fine = fine_gestione;
    // Data_in_gestione receives only the date and takes the period from these two globals, written
    // as yyyymmdd.
    inizio_gestione = "20240101";
    fine_gestione = "20241231";
    {
        test::MessaggiRegistrati messaggi;
        EXPECT_TRUE(Data_in_gestione("01/01/2024"));
        EXPECT_TRUE(Data_in_gestione("31/12/2024"));
        // Checked before the refused date, so the single message counted below can only come from
        // that date.
        EXPECT_TRUE(messaggi.vuoto());
        EXPECT_FALSE(Data_in_gestione("31/12/2023"));
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(),
                  (test::MessaggioRegistrato{
                      QString::fromUtf8("La data inserita non è compresa nel periodo di gestione del condominio"), 48,
                      "Errore"}));
        EXPECT_EQ(messaggi.beep(), 2);
    }
    inizio_gestione = inizio;
    fine_gestione = fine;
}
