// The sheet's formulas: reading, computing, and following their cells when
// rows, columns and cells move.
#include "platform/FoglioFormula.h"
#include "platform/FoglioModello.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

TEST(FoglioFormula, NomiDelleColonne)
{
    // Column names count in base 26 with no zero digit: AZ is 1*26+26 = 52, BA is 2*26+1 = 53 and
    // IV is 9*26+22 = 256, the last column.
    const std::pair<int, const char*> casi[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {256, "IV"}};
    for (const auto& [numero, nome] : casi) {
        EXPECT_EQ(FoglioNomeColonna(numero), QLatin1String(nome));
        EXPECT_EQ(FoglioNumeroColonna(QLatin1String(nome)), numero);
        EXPECT_EQ(FoglioNumeroColonna(QString::fromLatin1(nome).toLower()), numero);
    }
    // Numbers outside 1 to 256 give an empty name. In the other direction a bad name gives 0,
    // which cannot be mistaken for a column because columns count from 1.
    EXPECT_EQ(FoglioNomeColonna(0), QString());
    EXPECT_EQ(FoglioNomeColonna(257), QString());
    EXPECT_EQ(FoglioNumeroColonna(QStringLiteral("IW")), 0);
    EXPECT_EQ(FoglioNumeroColonna(QStringLiteral("A1")), 0);
    // An area lists row, column, row, column, so {2, 2, 9, 2} is B2:B9.
    EXPECT_EQ(FoglioRiferimentoArea({2, 2, 9, 2}), QStringLiteral("B2:B9"));
    // Corners may come in either order and are sorted on reading. A single cell becomes an area
    // with equal corners, and its dollar signs are not kept.
    EXPECT_EQ(FoglioLeggiArea(QStringLiteral("c3:a1")), (FoglioArea{1, 1, 3, 3}));
    EXPECT_EQ(FoglioLeggiArea(QStringLiteral("$B$4")), (FoglioArea{4, 2, 4, 2}));
    EXPECT_FALSE(FoglioLeggiArea(QStringLiteral("B0")));
}

TEST(FoglioFormula, TestoNormaleERifiuti)
{
    // The kept text is a canonical form: capitals, no spaces, no leading equals sign, English
    // function names, commas between arguments and the corners of an area in order. Unlike a plain
    // area, a formula keeps its dollar signs.
    const std::pair<const char*, const char*> letti[] = {
        {"Sum(B2:B9)", "SUM(B2:B9)"},
        {"=sum( b2 : b9 )", "SUM(B2:B9)"},
        {"b3/b7", "B3/B7"},
        {"SOMMA(A1;A2)", "SUM(A1,A2)"},
        {"arrotonda(a1*1.22;2)", "ROUND(A1*1.22,2)"},
        {"$a$1+B$2-$C3", "$A$1+B$2-$C3"},
        {"-2^2+10%", "-2^2+10%"},
        {"c9:a1", "A1:C9"},
    };
    for (const auto& [testo, atteso] : letti) {
        const auto f = FoglioFormula::Analizza(QString::fromLatin1(testo));
        ASSERT_TRUE(f) << testo;
        EXPECT_EQ(f->Testo(), QLatin1String(atteso)) << testo;
    }
    // These fail when read, before any cell is looked at: a bad reference or a wrong argument
    // count is not stored as an error value.
    const char* const rifiutati[] = {"", "SUM(", "A1+", "1 2", "PIPPO(1)", "SUM()+", "ROUND(1)", "A0", "IW1", "\"testo\"", "A1 B1", "SUM(A1:)"};
    for (const char* testo : rifiutati)
        EXPECT_FALSE(FoglioFormula::Analizza(QString::fromLatin1(testo))) << testo;
}

TEST(FoglioFormula, Calcolo)
{
    FoglioModello f;
    f.ImpostaNumero(1, 1, 10);   // A1
    f.ImpostaNumero(2, 1, 2.5);  // A2
    f.ImpostaTesto(3, 1, QStringLiteral("testo")); // A3
    f.ImpostaNumero(4, 1, 0);    // A4
    // A5 separates two rules: A5*2 converts the text and gives 14, but COUNT(A1:A5) skips it and
    // counts only A1, A2 and A4.
    f.ImpostaTesto(5, 1, QStringLiteral("7")); // A5: a number written as text
    struct Caso {
        const char* formula;
        FoglioValore atteso;
    };
    // Text inside a range is skipped, so AVERAGE(A1:A4) is 12.5 over 3. An empty cell counts as 0
    // in arithmetic, so A1/B1 divides by zero. The sign binds tighter than the power: -2^2 is
    // (-2)^2 = 4.
    const Caso casi[] = {
        {"SUM(A1:A4)", FoglioValore::Numero(12.5)},
        {"SUM(A1,A2,3)", FoglioValore::Numero(15.5)},
        {"SUM(A3)", FoglioValore::Numero(0)},
        {"A1/A2", FoglioValore::Numero(4)},
        {"A1/A4", FoglioValore::Errore("#DIV/0!")},
        {"A1/B1", FoglioValore::Errore("#DIV/0!")},
        {"A3+1", FoglioValore::Errore("#VALUE!")},
        {"A5*2", FoglioValore::Numero(14)},
        {"A1+B1", FoglioValore::Numero(10)},
        {"B1", FoglioValore::Numero(0)},
        {"A3", FoglioValore::Testo("testo")},
        {"-2^2", FoglioValore::Numero(4)},
        {"2+3*4", FoglioValore::Numero(14)},
        {"(2+3)*4", FoglioValore::Numero(20)},
        {"50%", FoglioValore::Numero(0.5)},
        {"AVERAGE(A1:A4)", FoglioValore::Numero(12.5 / 3)},
        {"AVERAGE(B1:B3)", FoglioValore::Errore("#DIV/0!")},
        {"MIN(A1:A4)", FoglioValore::Numero(0)},
        {"MAX(A1:A4,11)", FoglioValore::Numero(11)},
        {"COUNT(A1:A5)", FoglioValore::Numero(3)},
        {"ROUND(2.345,2)", FoglioValore::Numero(2.35)},
        {"ROUND(-2.345,2)", FoglioValore::Numero(-2.35)},
        {"ABS(-3)", FoglioValore::Numero(3)},
        {"INT(-8.3)", FoglioValore::Numero(-9)},
        {"SUM(A1:A2)+#REF!", FoglioValore::Errore("#REF!")},
        {"SUM(A1:A2,A1/A4)", FoglioValore::Errore("#DIV/0!")},
        {"A1:A2", FoglioValore::Errore("#VALUE!")},
    };
    for (const Caso& c : casi) {
        // Each case overwrites C10, a cell that none of the formulas reads, so no case can become
        // circular or affect the next.
        ASSERT_TRUE(f.ImpostaFormula(10, 3, QString::fromLatin1(c.formula))) << c.formula;
        const FoglioValore v = f.Valore(10, 3);
        EXPECT_EQ(v.tipo, c.atteso.tipo) << c.formula;
        if (v.tipo == FoglioValore::Tipo::Numero)
            EXPECT_NEAR(v.numero, c.atteso.numero, 1e-12) << c.formula;
        else
            EXPECT_EQ(v.testo, c.atteso.testo) << c.formula;
    }
}

TEST(FoglioFormula, RiferimentoCircolare)
{
    FoglioModello f;
    f.ImpostaFormula(1, 1, QStringLiteral("B1+1"));
    f.ImpostaFormula(1, 2, QStringLiteral("A1+1"));
    // C1 reads itself, the shortest possible circle; A1 and B1 form one of two cells.
    f.ImpostaFormula(1, 3, QStringLiteral("C1"));
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("#CIRC!"));
    EXPECT_EQ(f.Testo(1, 2), QStringLiteral("#CIRC!"));
    EXPECT_EQ(f.Testo(1, 3), QStringLiteral("#CIRC!"));
    // Breaking the circle gives values again.
    f.ImpostaNumero(1, 2, 5);
    EXPECT_EQ(f.Numero(1, 1), 6);
}

TEST(FoglioFormula, CatenaLungaNonEsaurisceLaPila)
{
    FoglioModello f;
    f.ImpostaNumero(1, 1, 1);
    for (int r = 2; r <= 5000; ++r)
        f.ImpostaFormula(r, 1, QStringLiteral("A%1+1").arg(r - 1));
    // Each cell adds 1 to the one above, so row r holds r. Reaching A1 from A5000 crosses 4999
    // links, too many to count on one nested call per link.
    EXPECT_EQ(f.Numero(5000, 1), 5000);
    f.ImpostaNumero(1, 1, 11);
    EXPECT_EQ(f.Numero(5000, 1), 5010);
    f.ImpostaFormula(1, 2, QStringLiteral("SUM(A1:A5000)"));
    // Raising A1 from 1 to 11 adds 10 to all 5000 rows: 12502500 + 50000 = 12552500.
    EXPECT_EQ(f.Numero(1, 2), 5000.0 * 5001.0 / 2.0 + 5000.0 * 10.0);
}

// Where a block goes when rows or columns are inserted or deleted.
TEST(FoglioFormula, SpostamentoDiBlocchi)
{
    // The first field is false when rows move and true when columns do; a negative count deletes.
    // The last two fields bound the band that moves, here all the columns.
    auto righe = [](int inizio, int quantita) {
        return FoglioSpostamento{false, inizio, quantita, 1, FoglioMaxColonne};
    };
    struct Caso {
        FoglioSpostamento s;
        FoglioArea prima;
        // Empty when nothing of the area is left or it would be pushed off the sheet.
        std::optional<FoglioArea> dopo;
    };
    // Deleting rows 1 to 3 takes rows 2 and 3 from B2:B9, and the remaining 4 to 9 move up to 1 to
    // 6. An area only partly inside the band stays put, since its cells no longer move together.
    const Caso casi[] = {
        {righe(5, 1), {2, 2, 9, 2}, FoglioArea{2, 2, 10, 2}},   // inside: grows
        {righe(2, 1), {2, 2, 9, 2}, FoglioArea{3, 2, 10, 2}},   // at its first row: moves
        {righe(10, 1), {2, 2, 9, 2}, FoglioArea{2, 2, 9, 2}},   // below: stays
        {righe(5, -1), {2, 2, 9, 2}, FoglioArea{2, 2, 8, 2}},   // inside: shrinks
        {righe(1, -3), {2, 2, 9, 2}, FoglioArea{1, 2, 6, 2}},   // across its top
        {righe(8, -5), {2, 2, 9, 2}, FoglioArea{2, 2, 7, 2}},   // across its bottom
        {righe(2, -8), {2, 2, 9, 2}, std::nullopt},             // all of it
        {righe(FoglioMaxRighe, 1), {FoglioMaxRighe, 1, FoglioMaxRighe, 1}, std::nullopt},
        // Cells moving right in rows 3 to 4 only.
        {FoglioSpostamento{true, 2, 2, 3, 4}, {3, 2, 4, 3}, FoglioArea{3, 4, 4, 5}},
        {FoglioSpostamento{true, 2, 2, 3, 4}, {1, 2, 9, 2}, FoglioArea{1, 2, 9, 2}}, // across the band
        {FoglioSpostamento{true, 2, 2, 3, 4}, {6, 2, 7, 2}, FoglioArea{6, 2, 7, 2}}, // outside
    };
    for (const Caso& c : casi) {
        const auto dopo = c.s.Area(c.prima);
        ASSERT_EQ(dopo.has_value(), c.dopo.has_value()) << FoglioRiferimentoArea(c.prima).toStdString();
        if (dopo)
            EXPECT_EQ(FoglioRiferimentoArea(*dopo), FoglioRiferimentoArea(*c.dopo));
    }
}

TEST(FoglioFormula, TraslazioneComeUnaCopia)
{
    auto f = FoglioFormula::Analizza(QStringLiteral("B3/$B$7+SUM(A1:B2)"));
    ASSERT_TRUE(f);
    // Two rows down and one column right: B3 becomes C5, while $B$7 is fixed by its dollar signs.
    EXPECT_TRUE(f->Trasla(2, 1));
    EXPECT_EQ(f->Testo(), QStringLiteral("C5/$B$7+SUM(B3:C4)"));
    // This shift starts from the already moved formula: C5 would land on row 0. The result is
    // still true, so it does not tell that references were lost.
    EXPECT_TRUE(f->Trasla(-5, 0));
    EXPECT_EQ(f->Testo(), QStringLiteral("#REF!/$B$7+SUM(#REF!)"));
}

} // namespace
} // namespace zp
