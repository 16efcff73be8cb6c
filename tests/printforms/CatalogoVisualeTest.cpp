// The catalogue of field codes of the visual forms.
#include "printforms/CatalogoVisuale.h"

#include <gtest/gtest.h>

#include <set>

namespace zp {
namespace {

// Checks the entries that Carica_elenco_codici builds, the functions that take them apart, and the
// table of lengths by code number. An entry has 59 characters: the description padded to 48, the
// length in brackets padded to 7, and the code in the last 4. The stored form of a code is those
// last characters with one blank in front, such as " [12]", and lookups expect that blank.
TEST(CatalogoVisuale, TwentySevenEntriesOf59CharactersSortedByTheirText)
{
    const CatalogoVisuale c = Carica_elenco_codici();
    ASSERT_EQ(c.voci.size(), 27);
    std::set<int> numeri;
    for (const QString& v : c.voci) {
        EXPECT_EQ(v.size(), 59) << v.toStdString();
        numeri.insert(NumeroDaCodiceMemorizzato(CodiceDaVoce(v).toStdString()));
    }
    // Numbers 1 to 31 without these four make the 27 entries.
    for (int assente : {17, 27, 28, 29})
        EXPECT_EQ(numeri.count(assente), 0u) << assente;
    EXPECT_EQ(numeri.count(30), 1u);
    EXPECT_EQ(numeri.count(31), 1u);
    // Only neighbours are compared, which is enough to prove the order; equal texts are allowed
    // and case is ignored.
    for (int i = 1; i < c.voci.size(); ++i)
        EXPECT_LE(c.voci[i - 1].compare(c.voci[i], Qt::CaseInsensitive), 0) << i;
    // The alphabetically first description, not the entry of code 01.
    EXPECT_TRUE(c.voci.front().startsWith(QStringLiteral("C.a.p (condòmino)"))) << c.voci.front().toStdString();
    // Above 0 means both found and not first, since sorting moved code 01 away from the top.
    EXPECT_EQ(c.IndiceDelCodice(QStringLiteral(" [01]")) > 0, true);
}

TEST(CatalogoVisuale, EntryTextAndStoredCode)
{
    const QString scala = VoceCodiceVisuale(QStringLiteral("[12]"), QStringLiteral("Scala"), QStringLiteral("(05)"));
    EXPECT_EQ(scala, QStringLiteral("Scala") + QString(43, QLatin1Char(' ')) + QStringLiteral("(05)   [12]"));
    EXPECT_EQ(CodiceDaVoce(scala), QStringLiteral(" [12]"));
    // Descriptions held with blanks are trimmed before they are padded.
    EXPECT_EQ(VoceCodiceVisuale(QStringLiteral("[12]"), QStringLiteral("  Scala   "), QStringLiteral("(05)")), scala);
    // The entry of code 31: 45 characters, three blanks, "(40)".
    const CatalogoVisuale c = Carica_elenco_codici();
    const int i = c.IndiceDelCodice(QStringLiteral(" [31]"));
    // A code that is not found would give a negative index, which must not reach voci.
    ASSERT_GE(i, 0);
    EXPECT_EQ(c.voci[i], QStringLiteral("Importo totale in lettere (o singolo importo)   (40)   [31]"));
    // A length text of another size: three digits, two blanks before the code.
    const QString lunga = VoceCodiceVisuale(QStringLiteral("[40]"), QStringLiteral("Nota"), QStringLiteral("(100)"));
    // The longer "(100)" takes one of the blanks, so the code keeps its place at the end.
    EXPECT_TRUE(lunga.endsWith(QStringLiteral("(100)  [40]")));
    EXPECT_EQ(LunghezzaCodiceVisuale(QStringLiteral("(100)")), 100);
    EXPECT_EQ(LunghezzaCodiceVisuale(QStringLiteral("(05)")), 5);
    EXPECT_EQ(NumeroCodiceVisuale(QStringLiteral("[12]")), 12);
}

TEST(CatalogoVisuale, LengthTableByCodeNumber)
{
    const CatalogoVisuale c = Carica_elenco_codici();
    // Numbers without an entry hold 0, and the table must reach at least index 300 for the last
    // case.
    struct Caso {
        int numero, lunghezza;
    } casi[] = {{1, 30}, {3, 5}, {5, 4}, {14, 8}, {16, 7}, {18, 10}, {19, 40}, {30, 10}, {31, 40},
                {0, 0},  {17, 0}, {27, 0}, {28, 0}, {29, 0}, {32, 0}, {300, 0}};
    for (const auto& k : casi)
        EXPECT_EQ(c.lunghezza_codice[static_cast<size_t>(k.numero)], k.lunghezza) << k.numero;
    EXPECT_EQ(c.LunghezzaDi(" [05]"), 4);
    EXPECT_EQ(c.LunghezzaDi(" [17]"), 0);
    EXPECT_EQ(c.LunghezzaDi(""), 0);
    EXPECT_EQ(c.LunghezzaDi(" [99]"), 0);
    EXPECT_EQ(NumeroDaCodiceMemorizzato(" [05]"), 5);
    // Text that is no code gives number 0, whose length is 0 as well.
    EXPECT_EQ(NumeroDaCodiceMemorizzato("xx"), 0);
}

} // namespace
} // namespace zp
