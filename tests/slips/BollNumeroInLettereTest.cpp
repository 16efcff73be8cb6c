// The amount in words of the slips: without decimals (the thousands and
// above in words, the last three digits in figures) and with decimals.
#include <gtest/gtest.h>

#include "slips/NumeroInLettere.h"

namespace {

struct BollCasoLettere {
    double importo;
    const char* senza_decimali;
    const char* con_decimali;
};

class BollLettereTest : public ::testing::TestWithParam<BollCasoLettere> {};

TEST_P(BollLettereTest, ScriveLeDueForme)
{
    const BollCasoLettere& c = GetParam();
    EXPECT_EQ(zp::trasformanumero1(c.importo), QString::fromUtf8(c.senza_decimali)) << c.importo;
    EXPECT_EQ(zp::Importo_in_lettere_decimali(c.importo), QString::fromUtf8(c.con_decimali)) << c.importo;
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, BollLettereTest,
    ::testing::Values(
        BollCasoLettere{0, "/000", ",00"}, BollCasoLettere{1, "/001", "uno,00"},
        BollCasoLettere{18, "/018", "diciotto,00"}, BollCasoLettere{21, "/021", "ventuno,00"},
        BollCasoLettere{28, "/028", "ventotto,00"}, BollCasoLettere{23, "/023", "ventitre,00"},
        BollCasoLettere{100.28, "/100", "cento,28"}, BollCasoLettere{180, "/180", "centoottanta,00"},
        BollCasoLettere{500, "/500", "cinquecento,00"}, BollCasoLettere{0.5, "/001", ",50"},
        BollCasoLettere{1000, "mille/000", "mille,00"}, BollCasoLettere{1001.50, "mille/002", "milleuno,50"},
        BollCasoLettere{1234.56, "mille/235", "milleduecentotrentaquattro,56"},
        BollCasoLettere{2000, "duemila/000", "duemila,00"}, BollCasoLettere{21000, "ventunomila/000", "ventunomila,00"},
        BollCasoLettere{101000, "centounmila/000", "centounmila,00"},
        BollCasoLettere{201000, "duecentounmila/000", "duecentounmila,00"},
        BollCasoLettere{1000000, "unmilione/000", "unmilione,00"},
        BollCasoLettere{1001000, "unmilionemille/000", "unmilionemille,00"},
        BollCasoLettere{1000001, "unmilione/001", "unmilioneuno,00"},
        BollCasoLettere{2000000, "duemilioni/000", "duemilioni,00"},
        BollCasoLettere{1234567, "unmilioneduecentotrentaquattromila/567",
                        "unmilioneduecentotrentaquattromilacinquecentosessantasette,00"},
        BollCasoLettere{1000000000, "unmiliardo/000", "unmiliardo,00"},
        BollCasoLettere{2000000000, "duemiliardi/000", "duemiliardi,00"},
        BollCasoLettere{99999999999.0,
                        "novantanovemiliardinovecentonovantanovemilioninovecentonovantanovemila/999",
                        "novantanovemiliardinovecentonovantanovemilioninovecentonovantanovemila"
                        "novecentonovantanove,00"},
        // Rounded to whole units for the figures, cut to the whole part
        // for the words of the other form.
        BollCasoLettere{999.60, "mille/000", "novecentonovantanove,60"},
        // Words and cents of the same amount rounded to the cent: never
        // "novecentonovantanove,00" for 999.996.
        BollCasoLettere{999.996, "mille/000", "mille,00"}));

TEST(BollLettereLimiti, NegativoConMeno)
{
    EXPECT_EQ(zp::trasformanumero1(-1500.0), QStringLiteral("menomille/500"));
    EXPECT_EQ(zp::Importo_in_lettere_decimali(-2.5), QStringLiteral("menodue,50"));
}

} // namespace
