// Building the printed lines of a text-grid print form: field codes, the
// unused last column, unknown codes, and the line of a person's due dates.
#include <gtest/gtest.h>

#include "slips/RigaModulo.h"

namespace {

// Serves "01" with "ABC" over 5 positions and "27" with its words over their
// own length; nothing else.
int BollServizioProva(const QString& codice, QString& riga)
{
    if (codice == QLatin1String("01")) {
        riga += QStringLiteral("ABC  ");
        return 5;
    }
    if (codice == QLatin1String("27")) {
        riga += QStringLiteral("mille/235");
        return 9;
    }
    return 1;
}

struct BollCasoRiga {
    const char* testo;
    int colonne;
    const char* atteso;
};

class BollRigaTest : public ::testing::TestWithParam<BollCasoRiga> {};

TEST_P(BollRigaTest, Compone)
{
    const BollCasoRiga& c = GetParam();
    EXPECT_EQ(zp::ComponiRigaModulo(QString::fromUtf8(c.testo), c.colonne, BollServizioProva),
              QString::fromUtf8(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, BollRigaTest,
    ::testing::Values(
        // Plain text: positions 1 to colonne - 1.
        BollCasoRiga{"abcdef", 7, "abcdef"}, BollCasoRiga{"abcdefg", 7, "abcdef"},
        BollCasoRiga{"abc", 1, ""}, BollCasoRiga{"abc", 40, "abc"},
        // A code covers its positions, the template resumes after them.
        BollCasoRiga{"x[01]yz|", 20, "xABC  z|"},
        // A code at the end of the line prints whole beyond colonne.
        BollCasoRiga{"abc[01]", 5, "abcABC  "},
        // Unknown code, a one-digit code: only "[" dropped.
        BollCasoRiga{"a[99]b", 20, "a99]b"}, BollCasoRiga{"a[8]b", 20, "a8]b"},
        BollCasoRiga{"[50] e [51]", 20, "50] e 51]"},
        // Words cover their own length; template text after them follows.
        BollCasoRiga{"[27]     ++++++|", 30, "mille/235++++++|"},
        // "[" at the last used position.
        BollCasoRiga{"ab[", 10, "ab"}));

TEST(BollRigaScadenze, Posizione)
{
    EXPECT_EQ(zp::PosizioneRigaScadenze(QStringLiteral("Rate: [50] fine [50]")), 7);
    EXPECT_EQ(zp::PosizioneRigaScadenze(QStringLiteral("[50]")), 1);
    EXPECT_EQ(zp::PosizioneRigaScadenze(QStringLiteral("[5O]")), 0);
}

TEST(BollRigaScadenze, ModuloSoloNelleRigheUsate)
{
    zp::DatiModulo m;
    m.righe = 3;
    m.righe_testo[2] = "xx";
    m.righe_testo[4] = "[50]";
    EXPECT_FALSE(zp::ModuloConRigaScadenze(m));
    m.righe = 4;
    EXPECT_TRUE(zp::ModuloConRigaScadenze(m));
    m.righe_testo[4] = "[50 ]";
    EXPECT_FALSE(zp::ModuloConRigaScadenze(m));
}

TEST(BollRigaScadenze, PezziEdAllineamenti)
{
    zp::VoceRigaScadenze v;
    v.data = QStringLiteral("20150401");
    v.importo = 1234.5;
    v.causale = QStringLiteral("Rata 1");
    v.unita = QStringLiteral("Appartamento");
    v.scala = QStringLiteral("A");
    v.interno = QStringLiteral("3");
    v.chiave = QStringLiteral("00001234");
    const QString riga = zp::RigaScadenze(4, v, true);
    const QString atteso = QStringLiteral("   ") + QStringLiteral("01/04/2015") + QStringLiteral("  1.234,50") +
                           QStringLiteral(" ") + QStringLiteral("Rata 1").leftJustified(41) +
                           QStringLiteral("Appartamento").leftJustified(16) + QStringLiteral("A     ") +
                           QStringLiteral("3       ") + QStringLiteral("   1234");
    EXPECT_EQ(riga, atteso);
    EXPECT_EQ(riga.size() - 3, 99);
    // Lire: whole numbers.
    EXPECT_EQ(zp::RigaScadenze(1, v, false).mid(10, 10), QStringLiteral("     1.235"));
}

TEST(BollRigaScadenze, CifreMaiTagliate)
{
    zp::VoceRigaScadenze v;
    v.data = QStringLiteral("20150401");
    v.importo = 12345678.9;
    v.causale = QString(60, QLatin1Char('c'));
    v.chiave = QStringLiteral("12345678");
    const QString riga = zp::RigaScadenze(1, v, true);
    EXPECT_EQ(riga.mid(10, 13), QStringLiteral("12.345.678,90"));
    // The reason is cut to its column; the number is whole at the end.
    EXPECT_EQ(riga.mid(24, 41), QString(41, QLatin1Char('c')));
    EXPECT_TRUE(riga.endsWith(QStringLiteral("12345678")));
}

} // namespace
