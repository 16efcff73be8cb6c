// The water bills in the spreadsheet: headers, texts and numbers, with and
// without the building column.
#include "platform/FoglioModello.h"
#include "water/ProspettoAcqua.h"

#include <gtest/gtest.h>

namespace zp::test {
namespace {

// Fills a sheet model with the same bill twice, once without and once with the building column,
// and reads back cells to check that headings, texts and numbers all move right together.
TEST(ProspettoAcqua, RigheEColonne)
{
    RigaProspettoAcqua r;
    r.edificio = QStringLiteral("Torre A");
    r.testi = {QStringLiteral("Appartamento"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("3"),
               QStringLiteral("Bianchi Anna")};
    // Each number is its index plus one, so a value read back tells which slot it came from.
    for (int c = 0; c < 10; ++c)
        r.numeri[size_t(c)] = Currency(c + 1);
    for (const bool edifici : {false, true}) {
        FoglioModello foglio;
        ProspettoConsumi(foglio, {r, r}, edifici, QStringLiteral("Depurazione"), QString(), QStringLiteral("#.##0,00"));
        // The building takes column 1 and pushes the rest one right: the total is in column 15
        // without it, 16 with it.
        const int s = edifici ? 1 : 0;
        EXPECT_EQ(foglio.Testo(3, 1), edifici ? QStringLiteral("Edificio") : QStringLiteral("Descrizione"));
        EXPECT_EQ(foglio.Testo(3, 11 + s), QStringLiteral("Depurazione"));
        EXPECT_EQ(foglio.Testo(3, 15 + s), QStringLiteral("Totale"));
        EXPECT_EQ(foglio.Testo(5, 1 + s), QStringLiteral("Appartamento"));
        EXPECT_EQ(foglio.Testo(4, 5 + s), QStringLiteral("Bianchi Anna"));
        EXPECT_EQ(foglio.Numero(4, 6 + s), 1.0);
        // Row 5 is the second bill; its last number, numeri[9], is 10.
        EXPECT_EQ(foglio.Numero(5, 15 + s), 10.0);
        if (edifici)
            EXPECT_EQ(foglio.Testo(4, 1), QStringLiteral("Torre A"));
        EXPECT_EQ(foglio.RigaAttiva(), 1);
    }
}

} // namespace
} // namespace zp::test
