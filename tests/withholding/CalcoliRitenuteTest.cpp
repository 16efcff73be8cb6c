// The computations and the fixed-width lines of the withholding tax.
#include "platform/Currency.h"
#include "withholding/CausaliCU.h"
#include "withholding/Ritenute.h"

#include <gtest/gtest.h>

namespace zp::test {
namespace {

// The withholding is the taxable amount times the rate over 100, rounded to whole lire or, with
// euro true, to cents. Values such as 0,005 and 0,025 have no exact binary form, so those rows
// would fail if the raw double product fell just below the half and were rounded down.
TEST(CalcoliRitenute, ComputeWithholdingRoundsHalvesUpToLireOrCents)
{
    struct Caso {
        double imponibile, aliquota;
        bool euro;
        const char* attesa;
    };
    const Caso casi[] = {
        {12347, 20, false, "2469"},   // 2469,4
        {12345, 4, false, "494"},     // 493,8
        {12375, 4, false, "495"},     // exactly 495
        {12350, 20, false, "2470"},   // exactly 2470
        {2, 25, false, "1"},          // 0,5: the half goes up
        {0.25, 10, true, "0.03"},     // 0,025
        {123.45, 4, true, "4.94"},    // 4,938
        {1000, 20, true, "200"},
        {0.05, 10, true, "0.01"},     // 0,005
        {0.04, 10, true, "0"},        // 0,004
        {999999.99, 20, true, "200000"}, // 199999,998
        {500, 0, true, "0"},
        {500, 0, false, "0"},
    };
    // The comparison is on text, so the expected strings have a decimal point and no trailing
    // zeros: 200 euro is "200", not "200.00".
    for (const Caso& c : casi)
        EXPECT_EQ(ComputeWithholding(c.imponibile, c.aliquota, c.euro).toString(), QString::fromLatin1(c.attesa))
            << c.imponibile << " al " << c.aliquota << (c.euro ? " euro" : " lire");
}

TEST(CalcoliRitenute, TaxableAndAmountPaidAreUnroundedDifferences)
{
    // The decimals here are not exact in binary, so the comparison allows the last bits to differ;
    // the whole numbers below are compared exactly.
    EXPECT_DOUBLE_EQ(ComputeTaxable(1000.10, 100.05, 0.03), 1000.10 - 100.05 - 0.03);
    EXPECT_EQ(ComputeTaxable(500, 300, 200), 0.0);
    // Deductions larger than the gross give a negative taxable amount, not zero: 100 - 0 - 150 =
    // -50.
    EXPECT_EQ(ComputeTaxable(100, 0, 150), -50.0);
    // The amount paid is the taxable plus the part not subject, less the withholding: 12347 + 0 -
    // 2469 = 9878, and 500 not subject raises it to 10378.
    EXPECT_EQ(ImportoCorrisposto(12347, 0, 2469), 9878.0);
    EXPECT_EQ(ImportoCorrisposto(12347, 500, 2469), 10378.0);
}

TEST(CalcoliRitenute, CausaliTableHasTwentySevenCodesAndTheirItems)
{
    const auto& t = CausaliCU();
    QStringList codici;
    for (const CausaleCU& c : t)
        codici << QString::fromLatin1(c.codice);
    // The joined text fixes both the codes and their order. The order matters because the items
    // are read by position here and the registration window is driven by index too: index 9 has to
    // be L1.
    EXPECT_EQ(codici.join(u','), QStringLiteral("A,B,C,D,E,G,H,I,L,L1,M,M1,N,O,O1,P,Q,R,S,T,U,V,V1,W,X,Y,Z"));
    const QStringList voci = VociCausaliCU();
    ASSERT_EQ(voci.size(), 27);
    EXPECT_EQ(voci[0], QStringLiteral("A  prestazioni di lavoro autonomo rientranti nell’esercizio di arte o professione "
                                      "abituale"));
    EXPECT_TRUE(voci[9].startsWith(QStringLiteral("L1 redditi derivanti")));
    EXPECT_EQ(voci[26], QStringLiteral("Z  titolo diverso dai precedenti"));
    EXPECT_TRUE(TestoCausaleCU(QStringLiteral("H")).endsWith(QStringLiteral("reddito d’impresa ")));
    // F is not in the table, and an unknown code gives an empty text, not an error.
    EXPECT_EQ(TestoCausaleCU(QStringLiteral("F")), QString());

    // The code is the item's first two characters, blanks trimmed.
    for (const QString& v : voci)
        EXPECT_EQ(TestoCausaleCU(CodiceVoceCausale(v)), v.mid(3)) << v.toStdString();
    // L and L1 share their first letter, so reading one character would confuse them. A one-letter
    // code is followed by two blanks and a two-character code by one, which is why the text starts
    // at position 3 in both cases.
    EXPECT_EQ(CodiceVoceCausale(voci[8]), QStringLiteral("L"));
    EXPECT_EQ(CodiceVoceCausale(voci[9]), QStringLiteral("L1"));
    EXPECT_EQ(CodiceVoceCausale(QStringLiteral(" ")), QString());
}

TEST(CalcoliRitenute, CancellationLinesKeepTheirColumnsAndNeverCutAFigure)
{
    RegistrazioneCU cu{QStringLiteral("00000042"), {}};
    cu.dati.data = "20240305";
    cu.dati.imponibile = 1234.5;
    cu.dati.ritenuta = 246.9;
    const QString l = RigaAnnullamentoCU(cu, QStringLiteral("Studio Rossi"));
    // The width is the sum of the columns: date 10 and a blank, supplier 30, two amounts of 13
    // each, 30 blanks and the number of 8, that is 105. The checks below cut the line at 11, 41,
    // 54 and 67.
    ASSERT_EQ(l.size(), 105);
    EXPECT_EQ(l.left(11), QStringLiteral("05/03/2024 "));
    EXPECT_EQ(l.mid(11, 30), QStringLiteral("Studio Rossi").leftJustified(30));
    EXPECT_EQ(l.mid(41, 13), QStringLiteral("     1.234,50"));
    EXPECT_EQ(l.mid(54, 13), QStringLiteral("       246,90"));
    EXPECT_EQ(l.mid(67, 30), QString(30, u' '));
    EXPECT_EQ(ChiaveRigaAnnullamento(l), QStringLiteral("00000042"));

    // A figure wider than its 13 characters is shown whole: the line grows
    // and the number stays last.
    cu.dati.imponibile = 98765432109.87;
    // The amount takes 17 characters instead of 13, so the line grows by 4, from 105 to 109. The
    // key therefore has to be taken from the end of the line; a fixed position 97 would now fall
    // inside the blanks.
    const QString larga = RigaAnnullamentoCU(cu, QString());
    EXPECT_TRUE(larga.contains(QStringLiteral("98.765.432.109,87")));
    EXPECT_EQ(larga.size(), 109);
    EXPECT_EQ(ChiaveRigaAnnullamento(larga), QStringLiteral("00000042"));

    RegistrazioneRitenuta ra{QStringLiteral("00000007"), {}};
    ra.dati.data = "20241231";
    ra.dati.ritenuta = 1234567;
    const QString lire = RigaAnnullamento(ra, QStringLiteral("Bianchi"), false);
    // This line has one amount column fewer than the other procedure's, hence 105 - 13 = 92. The
    // last argument chooses between whole lire and two decimals.
    ASSERT_EQ(lire.size(), 92);
    EXPECT_EQ(lire.mid(41, 13), QStringLiteral("    1.234.567"));
    EXPECT_EQ(lire.right(8), QStringLiteral("00000007"));
    ra.dati.ritenuta = 1234.5;
    EXPECT_EQ(RigaAnnullamento(ra, QString(), true).mid(41, 13), QStringLiteral("     1.234,50"));

    EXPECT_EQ(IntestazioneAnnullamentoCU(),
              QStringLiteral("Data       Fornitore                         Imponibile     Ritenuta "));
    EXPECT_EQ(IntestazioneAnnullamento(), QStringLiteral("Data       Fornitore                          Ritenuta "));
}

TEST(CalcoliRitenute, CertificateRowsAndTotalsStandUnderTheSameColumns)
{
    RigaCertificazione r;
    r.data = QStringLiteral("05/03/2024");
    r.causale = QStringLiteral("Consulenza tecnica");
    r.imponibile = Currency(1000);
    r.aliquota = Currency(20);
    r.ritenuta = Currency(200);
    r.non_soggetto = Currency(50.5);
    r.corrisposto = Currency(850.5);
    const QString riga = RigaCertificazioneTesto(r, true);
    // Date 10, causale 30 and taxable 12 are each followed by blanks (one, one and two), then come
    // the rate in 5 and three amounts of 12 parted by one blank: 99 in all.
    ASSERT_EQ(riga.size(), 99);
    EXPECT_EQ(riga, QStringLiteral("05/03/2024 Consulenza tecnica             "
                                   "    1.000,00  20,00      200,00        50,50       850,50"));
    const QString totali = RigaTotaliCertificazione(r, true);
    ASSERT_EQ(totali.size(), 99);
    EXPECT_EQ(totali.left(42), QStringLiteral("Totali").leftJustified(42));
    // The same record is passed as row and as totals, so the amounts must match column by column.
    // The rate, at 56, is left out of the comparison.
    for (int inizio : {42, 61, 74, 87})
        EXPECT_EQ(totali.mid(inizio, 12), riga.mid(inizio, 12)) << inizio;

    // Lire: no decimals; the rate always two. A causale of 30 characters
    // fills its field exactly.
    r.causale = QString(30, u'c');
    r.imponibile = Currency(1500000);
    r.ritenuta = Currency(300000);
    const QString lire = RigaCertificazioneTesto(r, false);
    ASSERT_EQ(lire.size(), 99);
    EXPECT_EQ(lire.mid(11, 31), QString(30, u'c') + u' ');
    EXPECT_EQ(lire.mid(42, 12), QStringLiteral("   1.500.000"));
    EXPECT_EQ(lire.mid(56, 5), QStringLiteral("20,00"));

    // A rate of 100 or more, and an amount wider than 12, are printed whole.
    r.aliquota = Currency(100);
    r.imponibile = Currency(9876543210.5);
    const QString larga = RigaCertificazioneTesto(r, true);
    EXPECT_TRUE(larga.contains(QStringLiteral("9.876.543.210,50  100,00")));
    // The taxable amount is 16 characters in a field of 12 and the rate is 6 in a field of 5,
    // which gives the 4 and the 1 added to the usual width.
    EXPECT_EQ(larga.size(), 99 + 4 + 1);
}

TEST(CalcoliRitenute, AYearIsTheFirstFourCharactersOfTheStoredDate)
{
    EXPECT_TRUE(DataDellAnno("20240101", QStringLiteral("2024")));
    // A shorter year is refused although the date begins with it: four characters are compared
    // with the whole text given.
    EXPECT_FALSE(DataDellAnno("20240101", QStringLiteral("202")));
    EXPECT_FALSE(DataDellAnno("20230101", QStringLiteral("2024")));
    EXPECT_FALSE(DataDellAnno("", QStringLiteral("2024")));
}

TEST(CalcoliRitenute, FormattedAmountsReadBackAsNumbers)
{
    // The point is dropped as a thousands separator and the comma read as the decimal one; an
    // empty text counts as zero.
    EXPECT_EQ(NumeroDaImporto(QStringLiteral("1.234,50")), 1234.5);
    EXPECT_EQ(NumeroDaImporto(QStringLiteral("0,00")), 0.0);
    EXPECT_EQ(NumeroDaImporto(QStringLiteral("-12,30")), -12.3);
    EXPECT_EQ(NumeroDaImporto(QString()), 0.0);
}

} // namespace
} // namespace zp::test
