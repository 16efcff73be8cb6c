// Printed water bills: the lines of one bill and the pages of the print.
#include "water/TestoBolletta.h"

#include <gtest/gtest.h>

namespace zp::test {
namespace {

DatiBolletta BollettaRossi()
{
    DatiBolletta d;
    d.scala = QStringLiteral("A");
    d.piano = QStringLiteral("2");
    d.interno = QStringLiteral("5");
    d.locatario = QStringLiteral("Rossi Mario");
    d.precedente = Currency(1200);
    d.attuale = Currency(1350);
    d.consumo = Currency(150);
    d.importo = Currency(200);
    d.quota = Currency(10);
    d.spesa1 = Currency(20);
    d.totale = Currency(230);
    d.iva = Currency(23);
    d.totaleIva = Currency(253);
    return d;
}

TEST(TestoBolletta, RigheDiUnaBolletta)
{
    OpzioniBolletta o;
    o.intestazioneStudio = {QStringLiteral("Studio Bianchi"), QString()};
    o.condominio = {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1")};
    o.testo = QStringLiteral("Bolletta acqua 2015");
    o.spesa1 = true;
    o.didascaliaSpesa1 = QStringLiteral("Depurazione");
    o.note[2] = QStringLiteral("Pagare entro il 30");
    const QStringList atteso = {
        "",
        "Studio Bianchi",
        "",
        "  Condominio Aurora",
        "  Via Roma 1",
        "", "",
        "  Bolletta acqua 2015",
        "", "",
        "  Locatario: Rossi Mario",
        "  Scala:     A",
        "  Piano:     2",
        "  Interno:   5",
        "", "",
        "  Lettura precedente:        1.200",
        "  Lettura attuale:           1.350",
        "                       -----------",
        "  Consumo:                     150",
        "",
        "  Importo consumo:          200,00",
        "  Quota fissa:               10,00",
        "  Depurazione:               20,00",
        "                       -----------",
        "  Totale importi:           230,00",
        "  Iva:                       23,00",
        "                       -----------",
        "  Totale:                   253,00",
        "",
        "  Pagare entro il 30",
    };
    EXPECT_EQ(RigheBolletta(BollettaRossi(), o, true), atteso);

    // Lower bill of a pair: no studio heading; lire amounts; a 20-character
    // caption ends at the colon.
    o.euro = false;
    o.didascaliaSpesa1 = QStringLiteral("12345678901234567890");
    const QStringList basso = RigheBolletta(BollettaRossi(), o, false);
    EXPECT_FALSE(basso.contains(QStringLiteral("Studio Bianchi")));
    EXPECT_TRUE(basso.contains(QStringLiteral("  12345678901234567890:         20")));
    EXPECT_TRUE(basso.contains(QStringLiteral("  Totale:                      253")));
}

TEST(TestoBolletta, CifreLungheStampateIntere)
{
    EXPECT_EQ(CampoBolletta(Currency(5), QStringLiteral("####,##0.00")), QStringLiteral("       5,00"));
    // 1.234.567,89 is 12 characters: printed whole, the line grows.
    EXPECT_EQ(CampoBolletta(*Currency::parse(QStringLiteral("1234567,89")), QStringLiteral("####,##0.00")),
              QStringLiteral("1.234.567,89"));
}

TEST(TestoBolletta, PagineDelDocumento)
{
    OpzioniBolletta o;
    o.intestazioneCondominio = false;
    DatiBolletta vuota;
    const QList<DatiBolletta> righe = {BollettaRossi(), vuota, BollettaRossi(), BollettaRossi()};
    const int n = int(RigheBolletta(BollettaRossi(), o, true).size());

    // Three bills, three pages: a break between two bills, none after the
    // last one.
    const QStringList una = DocumentoBollette(righe, o, false);
    EXPECT_EQ(una.count(kInterruzionePagina), 2);
    EXPECT_EQ(una.size(), 3 * n + 2);
    EXPECT_NE(una.last(), kInterruzionePagina);

    // Two a sheet takes the rows in pairs: 0 and 1 give the upper bill and
    // four empty lines on the first sheet, 2 and 3 an upper and a lower
    // bill on the second.
    const QStringList due = DocumentoBollette(righe, o, true);
    EXPECT_EQ(due.count(kInterruzionePagina), 1);
    EXPECT_EQ(due.indexOf(kInterruzionePagina), n + 4);
    EXPECT_EQ(due.size(), 3 * n + 9);
    EXPECT_NE(due.last(), kInterruzionePagina);
}

TEST(TestoBolletta, DueAFoglioPerCoppieDiRighe)
{
    OpzioniBolletta o;
    o.intestazioneStudio = {QStringLiteral("Studio Bianchi")};
    o.condominio = {QStringLiteral("Condominio Aurora")};
    const QStringList sopra = RigheBolletta(BollettaRossi(), o, true);
    const QStringList sotto = RigheBolletta(BollettaRossi(), o, false);
    ASSERT_NE(sopra, sotto);
    const QStringList quattro = {QString(), QString(), QString(), QString()};
    const QStringList fine = {kInterruzionePagina}; // between two sheets
    const DatiBolletta r = BollettaRossi();
    const DatiBolletta v;
    const struct {
        const char* caso;
        QList<DatiBolletta> righe;
        QStringList atteso;
    } casi[] = {
        {"a full pair", {r, r}, sopra + quattro + sotto},
        {"the first of a pair without a bill: the second is still the lower one", {v, r}, sotto},
        // Each pair has a sheet of its own: the next pair's upper bill never
        // joins a lone one (three bills on a sheet, or one cut in two).
        {"the second without a bill: the upper bill alone on its sheet", {r, v, r},
         sopra + quattro + fine + sopra + quattro},
        {"the pairs stay those of the rows", {v, r, r, v, r},
         sotto + fine + sopra + quattro + fine + sopra + quattro},
        {"a lone bill between full pairs", {r, r, r, v, r, r},
         sopra + quattro + sotto + fine + sopra + quattro + fine + sopra + quattro + sotto},
        {"a pair without bills takes no sheet", {r, r, v, v, v, r}, sopra + quattro + sotto + fine + sotto},
        {"no bills", {v, v, v}, {}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DocumentoBollette(c.righe, o, true), c.atteso) << c.caso;
}

} // namespace
} // namespace zp::test
