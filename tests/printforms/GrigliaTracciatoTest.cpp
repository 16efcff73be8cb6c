// The alignment grid: its rulers and the lines printed for the lines and
// columns asked.
#include "printforms/GrigliaTracciato.h"

#include <gtest/gtest.h>

using namespace zp;

namespace {

QString Spazi(int n) { return QString(n, QLatin1Char(' ')); }

TEST(GrigliaTracciato, TheRulersNumberTheColumnsOfAForm)
{
    // The ruler is a whole printed line, number included: "01", then column 3 onwards. Seven
    // blanks fill columns 3 to 9, so the "1" falls in column 10 and the "2" in column 20.
    const QString decine = RighelloDecineTracciato();
    ASSERT_EQ(decine.size(), 150);
    EXPECT_EQ(decine.left(20), QStringLiteral("01") + Spazi(7) + QStringLiteral("1") + Spazi(9) + QStringLiteral("2"));
    for (int c = 3; c <= 150; ++c) {
        // Only the last digit of the ten is printed: column 100 gives 10 % 10 = 0 and column 150
        // gives 15 % 10 = 5.
        const QChar atteso = c % 10 == 0 ? QChar(u'0' + (c / 10) % 10) : QChar(u' ');
        EXPECT_EQ(decine.at(c - 1), atteso) << "colonna " << c;
    }
    EXPECT_EQ(decine.mid(99, 1), QStringLiteral("0"));
    EXPECT_EQ(decine.right(1), QStringLiteral("5"));

    const QString unita = RighelloUnitaTracciato();
    // Unlike the tens ruler this one comes without its line number. Its 147 characters are columns
    // 4 to 150, which is why it starts with 4: the "02 " put before it takes the first three.
    ASSERT_EQ(unita.size(), 147);
    EXPECT_TRUE(unita.startsWith(QStringLiteral("4567890123")));
    EXPECT_TRUE(unita.endsWith(QStringLiteral("1234567890")));

    const QString segni = SegniDecineTracciato();
    // Also without a number, and with no blank after it: 138 characters for columns 3 to 140, with
    // a mark at 10, 20 and so on to 140, fourteen in all.
    ASSERT_EQ(segni.size(), 138);
    EXPECT_EQ(segni.count(QLatin1Char('0')), 14);
    // After a two-digit number each "0" stands in a tenth column.
    const QString riga = QStringLiteral("03") + segni;
    for (int c = 3; c <= 140; ++c)
        EXPECT_EQ(riga.at(c - 1), c % 10 == 0 ? QChar(u'0') : QChar(u' ')) << "colonna " << c;
}

TEST(GrigliaTracciato, PrintsTwoOrThreeLinesMoreThanAsked)
{
    struct Caso {
        int righe;
        int stampate;
    };
    // Both parities are tried because the count printed is always odd here: an odd request gains
    // two lines (97 gives 99), an even one three (98 gives 101). Zero and negative requests print
    // nothing.
    for (const Caso& c : {Caso{0, 0}, Caso{-1, 0}, Caso{1, 3}, Caso{2, 5}, Caso{3, 5}, Caso{4, 7}, Caso{5, 7},
                          Caso{50, 53}, Caso{97, 99}, Caso{98, 101}, Caso{99, 101}}) {
        EXPECT_EQ(NumeroRigheTracciato(c.righe), c.stampate) << c.righe;
        EXPECT_EQ(RigheTracciato(c.righe, 20).size(), c.stampate) << c.righe;
    }
}

TEST(GrigliaTracciato, EveryLineIsCutToTheColumnsAsked)
{
    struct Caso {
        const char* nome;
        int righe;
        int colonne;
        QStringList attese;
    };
    const QString unita = RighelloUnitaTracciato();
    const QString segni = SegniDecineTracciato();
    const Caso casi[] = {
        {"one line, ten columns", 1, 10,
         {QStringLiteral("01") + Spazi(7) + QStringLiteral("1"), QStringLiteral("02 4567890"),
          QStringLiteral("03") + Spazi(7) + QStringLiteral("0")}},
        {"two lines, no columns: empty paragraphs", 2, 0, {"", "", "", "", ""}},
        {"four lines, ten columns", 4, 10,
         {QStringLiteral("01") + Spazi(7) + QStringLiteral("1"), QStringLiteral("02 4567890"),
          QStringLiteral("03") + Spazi(7) + QStringLiteral("0"), QStringLiteral("04 4567890"),
          QStringLiteral("05") + Spazi(7) + QStringLiteral("0"), QStringLiteral("06 4567890"),
          QStringLiteral("07") + Spazi(7) + QStringLiteral("0")}},
        {"one line, 200 columns: the whole rulers", 1, 200,
         {RighelloDecineTracciato(), QStringLiteral("02 ") + unita, QStringLiteral("03") + segni}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RigheTracciato(c.righe, c.colonne), c.attese) << c.nome;

    // A width beyond the rulers adds no padding: 3 + 147 characters make 150 and 2 + 138 make 140.
    const QStringList larga = RigheTracciato(1, 200);
    EXPECT_EQ(larga.at(0).size(), 150);
    EXPECT_EQ(larga.at(1).size(), 150);
    EXPECT_EQ(larga.at(2).size(), 140);
}

TEST(GrigliaTracciato, ThreeDigitLineNumbersPushTheirLineOneColumnRight)
{
    const QStringList righe = RigheTracciato(98, 200);
    ASSERT_EQ(righe.size(), 101);
    EXPECT_TRUE(righe.at(97).startsWith(QStringLiteral("98 4567")));
    EXPECT_TRUE(righe.at(98).startsWith(QStringLiteral("99") + Spazi(7) + QStringLiteral("0")));
    EXPECT_EQ(righe.at(99), QStringLiteral("100 ") + RighelloUnitaTracciato()); // 151 characters: cut at 200
    EXPECT_EQ(righe.at(100), QStringLiteral("101") + SegniDecineTracciato());
    EXPECT_EQ(righe.at(100).indexOf(QLatin1Char('0'), 3), 10); // column 11, not 10
    // With ten columns the last lines keep ten characters.
    const QStringList strette = RigheTracciato(99, 10);
    // The cut counts the number too: "100 " takes four of the ten characters and leaves six
    // digits.
    EXPECT_EQ(strette.at(99), QStringLiteral("100 456789"));
    EXPECT_EQ(strette.at(100), QStringLiteral("101") + Spazi(7)); // its mark falls in column 11
}

} // namespace
