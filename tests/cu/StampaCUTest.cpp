// The certificates printed back from a telematic file.
#include "cu/FileCU.h"
#include "cu/StampaCU.h"
#include "storage/QRB1.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zp::test {
namespace {

// Builds the lines of a telematic file with LineeFileCU, writes them to a temporary folder and has
// LeggiPagineCU turn them back into pages of positioned values. The header and row made here are
// the input of both tests, so the values expected on the pages come from them. The second test
// alters the lines between the two steps to see which files are refused and how the error flag is
// set.
TestataCU TestataStampa()
{
    TestataCU t;
    t.codice_fiscale = QStringLiteral("80012345678");
    t.denominazione = QStringLiteral("Condominio Aurora");
    t.cf_intermediario = QStringLiteral("BNCGNN60C02F205Z");
    t.impegno = 2;
    t.data_impegno = QStringLiteral("10/02/2015");
    t.data_certificazione = QStringLiteral("28/02/2015");
    t.carica = QStringLiteral("13 Amministratore di condominio");
    return t;
}

RigaCU RigaStampa()
{
    RigaCU r;
    r[0] = QStringLiteral("VRDNNA75E52L219K");
    r[1] = QStringLiteral("DELLA VALLE DI  SOPRA"); // split after a blank 16th character
    r[4] = QStringLiteral("12/05/1975");
    r[20] = QStringLiteral("A ");
    r[22] = QStringLiteral("X");
    r[23] = QStringLiteral("1250,00");
    return r;
}

// Position and text must match exactly. Comparing doubles with == works here because the expected
// coordinates are whole numbers, which a double holds without rounding.
bool Contiene(const PaginaCU& p, double x, double y, const QString& testo)
{
    for (const ValoreStampaCU& v : p.valori)
        if (v.x == x && v.y == y && v.testo == testo) return true;
    return false;
}

QString ScriviFile(const TempDir& dir, const QString& nome, const QStringList& linee)
{
    const QString percorso = QString::fromStdString(dir.path()) + nome;
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    // The lines are written one after the other as given; no line end is added here.
    for (const QString& l : linee)
        f.write(TestoCodicePagina1252(l));
    return percorso;
}

TEST(StampaCU, AFileOfTwoCertificationsPrintsFrontPageThenDAndHPages)
{
    TempDir dir;
    const QStringList linee = LineeFileCU(TestataStampa(), {RigaStampa(), RigaStampa()});
    std::vector<PaginaCU> pagine;
    ASSERT_EQ(LeggiPagineCU(ScriviFile(dir, QStringLiteral("a.cur"), linee), pagine), QString());
    // One front page and two pages for each certification: 1 + 2 x 2 = 5.
    ASSERT_EQ(pagine.size(), 5u);
    EXPECT_EQ(pagine[0].modello, ModelloPaginaCU::Frontespizio);
    EXPECT_EQ(pagine[1].modello, ModelloPaginaCU::DatiAnagrafici);
    EXPECT_EQ(pagine[2].modello, ModelloPaginaCU::LavoroAutonomo);

    const PaginaCU& f = pagine[0];
    // The digits are spaced to fall into the printed boxes: 28 characters for the eleven digits,
    // then 12 blanks, which make the 40 checked below.
    EXPECT_TRUE(Contiene(f, 113, 35, QStringLiteral("8  0  0 1  2  3 4  5  6 7  8") + QString(12, u' ')));
    EXPECT_EQ(CaselleTestataCU(QStringLiteral("80012345678")).size(), 40);
    // The same code without spacing is filled with blanks to 16 characters.
    EXPECT_TRUE(Contiene(f, 40, 60, QStringLiteral("80012345678     ")));
    EXPECT_TRUE(Contiene(f, 75, 120, QStringLiteral(" 2")));
    EXPECT_TRUE(Contiene(f, 185, 140, QStringLiteral("2")));
    EXPECT_TRUE(Contiene(f, 58, 150, QStringLiteral("10   02   2015")));
    EXPECT_TRUE(Contiene(f, 115, 98, QStringLiteral("13")));
    // An empty value is still placed on the page, whereas the absent company code must give no
    // entry at all.
    EXPECT_TRUE(Contiene(f, 60, 48, QString()));
    for (const ValoreStampaCU& v : f.valori)
        EXPECT_FALSE(v.x == 138 && v.y == 98) << "no company code";

    const PaginaCU& d = pagine[1];
    EXPECT_TRUE(Contiene(d, 162, 24, QStringLiteral("2014")));
    EXPECT_TRUE(Contiene(d, 42, 73, QStringLiteral("VRDNNA75E52L219K")));
    // Joined, then trimmed: the blank at the 16th character stays.
    EXPECT_TRUE(Contiene(d, 92, 73, QStringLiteral("DELLA VALLE DI  SOPRA")));
    EXPECT_TRUE(Contiene(d, 49, 85, QStringLiteral("12   05   1975")));
    EXPECT_TRUE(Contiene(d, 42, 159, QStringLiteral("28   02   2015")));
    EXPECT_TRUE(Contiene(d, 92, 49, QStringLiteral("CONDOMINIO AURORA")));

    // The last page belongs to the second certification; both come from the same row, so its
    // values are the known ones.
    const PaginaCU& h = pagine[4];
    EXPECT_TRUE(Contiene(h, 42, 8, QStringLiteral("VRDNNA75E52L219K")));
    EXPECT_TRUE(Contiene(h, 183, 8, QStringLiteral(" 1"))); // the module number
    EXPECT_TRUE(Contiene(h, 45, 40, QStringLiteral("A")));
    EXPECT_TRUE(Contiene(h, 77, 52, QStringLiteral("X")));
    // Amounts are aligned to the right by blanks in front: 11 and the 7 of "1250,00" make 18
    // characters.
    EXPECT_TRUE(Contiene(h, 105, 52, QString(11, u' ') + QStringLiteral("1250,00")));
}

TEST(StampaCU, BadFilesAreRefusedWithTheirMessages)
{
    TempDir dir;
    TestataCU t = TestataStampa();
    t.tipo = TipoComunicazioneCU::Annullamento;
    std::vector<PaginaCU> pagine;
    QStringList linee = LineeFileCU(t, {RigaStampa()});
    ASSERT_EQ(LeggiPagineCU(ScriviFile(dir, QStringLiteral("ann.cur"), linee), pagine), QString());
    // An annulment prints one page fewer than the 3 of an ordinary file with one certification.
    // The vector is reused throughout, so the sizes also show that each reading replaces the
    // earlier pages.
    EXPECT_EQ(pagine.size(), 2u);

    // A second B record is skipped.
    linee = LineeFileCU(TestataStampa(), {RigaStampa()});
    linee.insert(2, linee[1]);
    ASSERT_EQ(LeggiPagineCU(ScriviFile(dir, QStringLiteral("bb.cur"), linee), pagine), QString());
    EXPECT_EQ(pagine.size(), 3u);

    QStringList altro = linee;
    altro[0].replace(15, 5, QStringLiteral("CUR14"));
    // Set to the opposite of what is expected, so the check below proves that the call cleared it:
    // a file of another kind is refused with a message but without the error flag.
    bool errore = true;
    EXPECT_EQ(LeggiPagineCU(ScriviFile(dir, QStringLiteral("x.cur"), altro), pagine, &errore),
              QStringLiteral("Il file non è valido"));
    EXPECT_FALSE(errore);
    QStringList senza_b = LineeFileCU(TestataStampa(), {RigaStampa()});
    senza_b.removeAt(1);
    EXPECT_EQ(LeggiPagineCU(ScriviFile(dir, QStringLiteral("y.cur"), senza_b), pagine),
              QStringLiteral("Il file non è valido, manca record B"));
    // Only the first record is left: a file that ends too early raises the flag, as does the empty
    // one after it.
    EXPECT_NE(LeggiPagineCU(ScriviFile(dir, QStringLiteral("z.cur"), {linee[0]}), pagine, &errore), QString());
    EXPECT_TRUE(errore);
    EXPECT_NE(LeggiPagineCU(ScriviFile(dir, QStringLiteral("v.cur"), {}), pagine, &errore), QString());
    EXPECT_TRUE(errore);
}

} // namespace
} // namespace zp::test
