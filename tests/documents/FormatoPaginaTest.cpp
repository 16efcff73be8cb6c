// The page in centimetres: conversions, the check that enables "OK" and the
// recognition of the standard papers.
#include "documents/FormatoPagina.h"
#include "storage/Conversioni.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

TEST(FormatoPagina, CentimetresAndTwips)
{
    // The values follow 567 twips to the centimetre, rounded to the nearest: 29,7 gives 16839.9,
    // so 16840, and the tie 12190.5 of 21.5 goes to 12190. Point and comma are both accepted;
    // empty or non-numeric text gives 0.
    const std::pair<const char*, int32_t> cm[] = {
        {"21.5", 12190}, {"21,5", 12190}, {"", 0},        {"abc", 0},       {"2,54", 1440},
        {"21", 11907},   {"29,7", 16840}, {"29,8", 16897}, {"28,89", 16381}, {"28,90", 16386},
    };
    for (const auto& [testo, twips] : cm)
        EXPECT_EQ(Cm_in_twips(QString::fromUtf8(testo)), twips) << testo;
    // Dividing by the same 567 and keeping two decimals loses a little: 16837 gives 29,69, which
    // converts back to 16834.
    const std::pair<int32_t, const char*> tw[] = {
        {16837, "29,69"}, {11906, "21,00"}, {8418, "14,85"}, {9978, "17,60"},
        {12240, "21,59"}, {15840, "27,94"}, {20160, "35,56"}, {1440, "2,54"},
    };
    for (const auto& [twips, testo] : tw)
        EXPECT_EQ(Twips_in_cm(static_cast<float>(twips)), QString::fromUtf8(testo)) << twips;
}

TEST(FormatoPagina, OkOnlyForAUsablePage)
{
    // The fields stand in the argument order of Formato_valido: left, top, right and bottom
    // margins, then width and height.
    struct Caso {
        const char* sin;
        const char* sup;
        const char* des;
        const char* inf;
        const char* larghezza;
        const char* altezza;
        bool valido;
    };
    // The pairs of near-equal sizes fix the limits: a width passes at 16381 twips and fails at
    // 16386, a height passes at 32767 and fails at 57,80 cm, or 32773. Opposite margins must leave
    // some width: 10,5 + 10,5 uses up all 21 cm, while 10 + 10 leaves one.
    const Caso casi[] = {
        {"2,54", "2,54", "2,54", "2,54", "21,00", "29,69", true},
        {"0", "2,54", "2,54", "2,54", "21,00", "29,69", false},    // a margin of 0
        {"", "2,54", "2,54", "2,54", "21,00", "29,69", false},     // an empty margin
        {"2,54", "2,54", "2,54", "0", "21,00", "29,69", false},
        {"2,54", "2,54", "2,54", "2,54", "28,89", "29,69", true},  // 16381 twips
        {"2,54", "2,54", "2,54", "2,54", "28,90", "29,69", false}, // 16386 twips
        {"2,54", "2,54", "2,54", "2,54", "21", "57,79", true},     // 32767 twips
        {"2,54", "2,54", "2,54", "2,54", "21", "57,80", false},
        {"2,54", "2,54", "2,54", "2,54", "0", "29,69", false},
        {"22", "2,54", "2,54", "2,54", "21", "29,69", false},      // left margin wider than the paper
        {"2,54", "2,54", "2,54", "2,54", "-21", "29,69", false},
        {"2,54", "2,54", "2,54", "2,54", "99999999999", "29,69", false},
        // Margins that together leave no room for the text.
        {"10,5", "2,54", "10,5", "2,54", "21", "29,69", false},
        {"12", "2,54", "12", "2,54", "21", "29,69", false},
        {"2,54", "15", "2,54", "15", "21", "29,69", false},
        {"10", "2,54", "10", "2,54", "21", "29,69", true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Formato_valido(QString::fromUtf8(c.sin), QString::fromUtf8(c.sup), QString::fromUtf8(c.des),
                                 QString::fromUtf8(c.inf), QString::fromUtf8(c.larghezza),
                                 QString::fromUtf8(c.altezza)),
                  c.valido)
            << c.sin << " " << c.sup << " " << c.des << " " << c.inf << " " << c.larghezza << " " << c.altezza;
}

TEST(FormatoPagina, PaperRecognisedWithinFourTwips)
{
    // The third value is an index into Carte_standard(), with 5 for no match. A height of 29,7 is
    // 16840 twips, 3 from A4's 16837, and matches; 29,8 is 16897 and does not. Sides are not
    // swapped, so A4 on its side gives 5.
    const std::tuple<const char*, const char*, int16_t> casi[] = {
        {"21", "29,7", 0},     {"21,00", "29,69", 0}, {"29,7", "21", 5},   {"21", "29,8", 5},
        {"14,85", "21", 1},    {"17,6", "25", 2},     {"21,59", "27,94", 3}, {"21,59", "35,56", 4},
        {"21,61", "27,94", 5}, {"", "", 5},           {"100", "29,7", 5},
    };
    for (const auto& [l, a, indice] : casi)
        EXPECT_EQ(Riconosci_formato(QString::fromUtf8(l), QString::fromUtf8(a)), indice) << l << " x " << a;
    // Stops the test before the indexing below if the list is shorter, and keeps 5 as the first
    // index past its end, free to mean an unrecognised paper.
    ASSERT_EQ(Carte_standard().size(), 5u);
    EXPECT_STREQ(Carte_standard()[0].nome, "A4");
    EXPECT_EQ(Carte_standard()[0].altezza, 16837);
    EXPECT_STREQ(Carte_standard()[4].nome, "Legale");
}

} // namespace
} // namespace zp
