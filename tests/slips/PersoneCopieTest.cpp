// The number of copies read from the "Copie" list of the print-form windows.
#include <gtest/gtest.h>

#include "slips/ModuliPersone.h"

namespace zp {
namespace {

TEST(PersoneCopieTest, TheListsTextToTheNearestWholeNumber)
{
    struct Caso {
        const char* testo;
        int copie;
    } casi[] = {
        {"1", 1}, {"9", 9}, {" 3 ", 3}, {"2.5", 2}, {"3.5", 4}, {"2.6", 3},
        // Nothing to print for an empty, non-numeric or negative text.
        {"", 0}, {"tre", 0}, {"-2", 0}, {"0", 0},
        // A comma ends the number.
        {"2,7", 2},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Copie_modulo(QString::fromLatin1(c.testo)), c.copie) << c.testo;
}

} // namespace
} // namespace zp
