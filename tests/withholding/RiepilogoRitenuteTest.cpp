// The yearly summary per supplier and the certificates.
#include "FixtureRitenute.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "withholding/Ritenute.h"
#include "withholding/STARA.h"
#include "withholding/STARA2.h"

#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <map>
#include <vector>

namespace zp::test {
namespace {

// Checks the yearly withholding summary and the supplier certificates against one small set of
// suppliers and registrations. SetUp stores that set through the base fixture, and the tests then
// read it either through the STARA and STARA2 windows or by calling the functions that gather rows
// and lay out text. STARA's result is read back from the shared sheet, STARA2's from the recorded
// prints and previews. Expected figures depend on the whole set, so a registration added in SetUp
// changes totals and document counts in several tests.
class RiepilogoRitenuteTest : public RitenuteTest {
protected:
    void SetUp() override
    {
        RitenuteTest::SetUp();
        DatiFornitore rossi;
        rossi.nominativo = "Studio Rossi";
        rossi.codice_fiscale = "RSSMRA70A01L219X";
        rossi.sesso = "M";
        // The date mask left blank, not an empty string. The sheet must show it as an empty cell
        // and the certificate must leave it out after the birthplace.
        rossi.data_nascita = "__/__/____";
        rossi.comune_nascita = "Torino";
        rossi.provincia_nascita = "TO";
        rossi.citta = "Moncalieri";
        rossi.provincia = "TO";
        rossi.indirizzo = "Via Po 3";
        Fornitore("00001", rossi);
        Fornitore("00002", "Bianchi Luigi", "02/03/1960");
        Fornitore("00003", "Anna Verdi", "12/05/1975");
        // Dated after the next registration although numbered before it, so date order and number
        // order differ. The amount paid is 1000 + 50 - 200 = 850; the next one gives 500 - 100 =
        // 400.
        RA("00000001", "00001", "20240310", 1000, 20, 200, 50, "Consulenza");
        RA("00000002", "00001", "20240105", 500, 20, 100, 0, "Progetto");
        RA("00000003", "00001", "20230105", 700, 20, 140);
        RA("00000004", "00002", "20240105", 0, 20, 0, 300); // nothing withheld
        // 4% of 123.45 is 4.938, stored rounded to 4.94. The cents make the totals sensitive to
        // rounding.
        RA("00000005", "00003", "20241201", 123.45, 4, 4.94);
        RA("00000006", "00009", "20240101", 100, 20, 20);     // supplier no longer in ff
    }
    void TearDown() override
    {
        // The sheet is unloaded before the base fixture is torn down, so the next test does not
        // find this one's cells.
        Scarica_foglio();
        RitenuteTest::TearDown();
    }
};

TEST_F(RiepilogoRitenuteTest, StaraPutsOneRowPerSupplierWithWithholdingsAndTheTotals)
{
    STARA w;
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2024"));
    // Three, not four: supplier 00009 has a registration but no record in ff, so the list cannot
    // offer it.
    ASSERT_EQ(w.Combo1->count(), 3);
    // The code follows the name in the same text: 10 letters and 30 blanks put it at position 40.
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("Anna Verdi") + QString(30, u' ') + QStringLiteral("00003"));
    MostraPerClic(&w);
    Clicca(w.Command1);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Codice fiscale"));
    EXPECT_EQ(f.Testo(1, 13), QStringLiteral("Ritenute operate"));
    EXPECT_TRUE(f.Stile(1, 5).carattere.grassetto);
    // Row 2 stays empty between the headings and the first supplier, so data starts in row 3.
    EXPECT_EQ(f.Contenuto(2, 1), FoglioContenuto::Vuota);
    // Name order: Anna Verdi, then Studio Rossi; Bianchi withheld nothing.
    EXPECT_EQ(f.Testo(3, 2), QStringLiteral("Anna Verdi"));
    EXPECT_EQ(f.Testo(3, 4), QStringLiteral("12/05/1975"));
    EXPECT_DOUBLE_EQ(f.Numero(3, 13), 4.94);
    // Columns 1 to 9 in order; the fourth is the birth date, empty because the stored mask is
    // blank.
    const QStringList rossi = {"RSSMRA70A01L219X", "Studio Rossi", "M", "", "Torino", "TO", "Moncalieri", "TO",
                               "Via Po 3"};
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(f.Testo(4, c), rossi[c - 1]) << c;
    EXPECT_EQ(f.Numero(4, 10), 1250.0); // the amounts paid as stored: 850 + 400
    EXPECT_EQ(f.Numero(4, 11), 50.0);
    EXPECT_EQ(f.Numero(4, 12), 1500.0);
    EXPECT_EQ(f.Numero(4, 13), 300.0);
    // 1500 + 123.45. The 100 of supplier 00009 is left out, otherwise this would be 1723.45 and
    // the withholdings 324.94 instead of 304.94.
    EXPECT_DOUBLE_EQ(f.Numero(5, 12), 1623.45);
    EXPECT_DOUBLE_EQ(f.Numero(5, 13), 304.94);
    EXPECT_EQ(f.Contenuto(5, 1), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Contenuto(6, 13), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Stile(5, 10).alto.stile, 2);
    // The number format reaches one row past the totals, although that row holds nothing.
    EXPECT_EQ(f.Stile(6, 13).formato, QStringLiteral("#.##0,00"));

    // A year of fewer than four digits matches nothing: the totals row of
    // zeros stands in row 3. In lire the numbers show without decimals.
    gestione_euro = 0;
    MostraPerClic(&w); // back from the sheet to the window
    utente::Sostituisci(w.Text1, QStringLiteral("202"));
    Clicca(w.Command1);
    FoglioModello& g = F1Book1();
    EXPECT_EQ(g.Contenuto(3, 1), FoglioContenuto::Vuota);
    // The kind of content tells a zero that was written from a cell left empty.
    EXPECT_EQ(g.Contenuto(3, 13), FoglioContenuto::Numero);
    EXPECT_EQ(g.Numero(3, 13), 0.0);
    // Row 4 held Studio Rossi's figures after the first click; nothing of them may remain.
    EXPECT_EQ(g.Contenuto(4, 13), FoglioContenuto::Vuota);
    // The same window gave two decimals at the first click, so the format must follow
    // gestione_euro at each click and not be fixed when the window is built.
    EXPECT_EQ(g.Stile(3, 13).formato, QStringLiteral("#.##0"));
}

TEST_F(RiepilogoRitenuteTest, ASupplierDeletedAfterTheListWasReadGetsNoRow)
{
    // The codes as a window would have read them, in name order, before 00003 is deleted. 00002
    // still exists but withheld nothing, so only 00001 is left with a row.
    const std::vector<QString> codici = {QStringLiteral("00003"), QStringLiteral("00002"), QStringLiteral("00001")};
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff")), h), 0);
    Cancella(h, QStringLiteral("00003"));
    ChiudiArchivio(h);
    const zp::RiepilogoRitenute r = RiepilogoAnnuale(QStringLiteral("2024"), codici);
    ASSERT_EQ(r.righe.size(), 1u);
    EXPECT_EQ(r.righe[0].codice, QStringLiteral("00001"));
    // The deleted supplier's 4.94 is missing from the total too, so the totals agree with the rows
    // listed.
    EXPECT_EQ(r.totali.ritenute, Currency(300));
}

TEST_F(RiepilogoRitenuteTest, TheCertificateLaysOutItsLinesInDateOrder)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mra")), h), 0);
    const auto righe = RigheCertificazioni(h, QStringLiteral("2024"));
    // The rows are used after the archive is closed, so they must not depend on the open handle.
    ChiudiArchivio(h);
    ASSERT_EQ(righe.at("00001").size(), 2u);
    DatiFornitore rossi;
    rossi.nominativo = "Studio Rossi";
    rossi.data_nascita = "__/__/____";
    rossi.comune_nascita = "Torino";
    rossi.codice_fiscale = "RSSMRA70A01L219X";
    rossi.citta = "Moncalieri";
    rossi.provincia = "TO";
    rossi.indirizzo = "Via Po 3";
    const QStringList note = {QStringLiteral("Nota uno"), QString(), QStringLiteral("Nota tre")};
    const auto l = TestoCertificazione(rec_condo, rossi, righe.at("00001"), note, true);
    // 24 lines of heading, 2 registrations, the rule and the totals, 4 lines before the notes, and
    // 5 from the first note to the end: 37 in all. The notes therefore start at index 32. The
    // check stops the test before any index below could run past the end.
    ASSERT_EQ(l.size(), 24u + 2 + 2 + 4 + 5);
    EXPECT_EQ(l[0].testo, QString());
    EXPECT_EQ(l[1].testo, QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(l[4].testo, QStringLiteral("80012345678"));
    EXPECT_EQ(l[10].testo,
              QString(20, u' ') + QStringLiteral("CERTIFICAZIONE DEI COMPENSI ASSOGGETTATI A RITENUTA D'ACCONTO"));
    EXPECT_TRUE(l[10].grassetto);
    EXPECT_FALSE(l[14].grassetto);
    EXPECT_EQ(l[14].testo, QStringLiteral("Cognome e nome:          Studio Rossi"));
    // The blank birth date leaves only the space that separates it from the place.
    EXPECT_EQ(l[15].testo, QStringLiteral("Luogo e data di nascita: Torino "));
    EXPECT_EQ(l[17].testo, QStringLiteral("Comune di residenza:     Moncalieri  TO"));
    EXPECT_EQ(l[22].testo, QStringLiteral("                                             Soggetto           Ritenuta  "
                                          "Non soggetto    Importo"));
    EXPECT_EQ(l[23].testo, QStringLiteral("Data       Causale                          a ritenuta  Aliq.  effettuata  "
                                          "a ritenuta   corrisposto"));
    EXPECT_TRUE(l[22].grassetto && l[23].grassetto);
    EXPECT_TRUE(l[24].testo.startsWith(QStringLiteral("05/01/2024 Progetto")));
    EXPECT_TRUE(l[25].testo.startsWith(QStringLiteral("10/03/2024 Consulenza")));
    EXPECT_EQ(l[26].testo, QString(99, u'-'));
    // The first 42 characters are skipped to reach the amounts. The wide gap is the rate column,
    // which has no total; the last figure is 1500 + 50 - 300 = 1250.
    EXPECT_EQ(l[27].testo.mid(42), QStringLiteral("    1.500,00             300,00        50,00     1.250,00"));
    EXPECT_EQ(l[32].testo, QStringLiteral("Nota uno"));
    // An empty note keeps its line, so the third note does not move up.
    EXPECT_EQ(l[33].testo, QString());
    EXPECT_EQ(l[34].testo, QStringLiteral("Nota tre"));
    EXPECT_EQ(l[36].testo, QString());
}

// The certificates' rows of a year are the registrations dated in it and
// only those, whatever is dated just before or after it (or with a date
// that is no date), each supplier's in date order.
TEST_F(RiepilogoRitenuteTest, TheCertificatesRowsAreThoseOfTheYearAloneInDateOrder)
{
    RA("00000007", "00002", "20231231", 10, 20, 2);
    RA("00000008", "00002", "20250101", 11, 20, 2.2);
    RA("00000009", "00002", "20241231", 12, 20, 2.4, 0, "Ultimo giorno");
    // A bare year counts as belonging to 2024 and sorts before 20241201, which is why 13 precedes
    // 123.45 below. The empty date and "202" match no year.
    RA("00000010", "00003", "2024", 13, 20, 2.6, 0, "Solo l'anno");
    RA("00000011", "00003", "", 14, 20, 2.8);
    RA("00000012", "00003", "202", 15, 20, 3);
    // The last year of four digits: an upper limit taken from the following year, "10000", would
    // sort as text before this date and lose the row.
    RA("00000013", "00003", "99991231", 16, 20, 3.2);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mra")), h), 0);
    struct Caso {
        const char* anno;
        std::map<std::string, std::vector<double>> imponibili; // supplier -> its rows' amounts, in order
    };
    // Grouping looks at the registrations alone: 00009 appears without a record in ff, and 00002
    // keeps its row of 0 although nothing was withheld.
    const Caso casi[] = {
        {"2024", {{"00001", {500, 1000}}, {"00002", {0, 12}}, {"00003", {13, 123.45}}, {"00009", {100}}}},
        {"2023", {{"00001", {700}}, {"00002", {10}}}},
        {"2025", {{"00002", {11}}}},
        {"2026", {}},
        {"9999", {{"00003", {16}}}},
    };
    // All the years are read through one handle, going back as well as forward, so a call may not
    // rely on where the previous one left the archive.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.anno);
        std::map<std::string, std::vector<double>> trovati;
        for (const auto& [fornitore, righe] : RigheCertificazioni(h, QString::fromLatin1(c.anno)))
            for (const RigaCertificazione& r : righe)
                trovati[fornitore].push_back(r.imponibile.toDouble());
        EXPECT_EQ(trovati, c.imponibili);
    }
    ChiudiArchivio(h);
}

TEST_F(RiepilogoRitenuteTest, Stara2PrintsOneDocumentPerSupplierWithRowsInTheYear)
{
    dimensione_carattere = 8;
    STARA2 w;
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2024"));
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_FALSE(w.Check1->isChecked());
    MostraPerClic(&w);

    // No supplier chosen, or a year of 0: nothing.
    Clicca(w.Command1);
    // The beginning of a name stays as typed and names no supplier: a beep.
    ScriviNelCampo(w.Combo1->lineEdit(), QStringLiteral("Stu"));
    QTest::keyClick(w.Combo1->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Stu"));
    // Clears what the earlier click without a supplier may have counted, so the one beep belongs
    // to the next click.
    messaggi.azzera();
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.beep(), 1);
    EXPECT_EQ(stampe.conta(), 0);
    ScegliDallElenco(w.Combo1, QStringLiteral("Studio Rossi"));
    utente::Sostituisci(w.Text1, QStringLiteral("0"));
    Clicca(w.Command1);
    EXPECT_EQ(stampe.conta(), 0);

    utente::Sostituisci(w.Text1, QStringLiteral("2024"));
    utente::Sostituisci(w.Text2[0], QStringLiteral("Il sostituto d'imposta"));
    Clicca(w.Command1);
    ASSERT_EQ(stampe.conta(), 1);
    const QStringList righe = stampe.ultima().pagine.at(0).righe();
    EXPECT_TRUE(righe.contains(QStringLiteral("Cognome e nome:          Studio Rossi")));
    EXPECT_TRUE(righe.contains(QStringLiteral("Il sostituto d'imposta")));
    // A list search with a regular expression must match the whole line, hence the trailing ".*".
    const int prima = static_cast<int>(righe.indexOf(QRegularExpression(QStringLiteral("05/01/2024.*"))));
    const int seconda = static_cast<int>(righe.indexOf(QRegularExpression(QStringLiteral("10/03/2024.*"))));
    EXPECT_GE(prima, 0);
    // Adjacent lines, January before March, although the March registration has the lower number.
    EXPECT_EQ(seconda, prima + 1);
    EXPECT_EQ(righe.indexOf(QRegularExpression(QStringLiteral("05/01/2023.*"))), -1);

    // Every supplier: Bianchi withheld nothing but has a row, Verdi has one;
    // the supplier of a year with none gets nothing.
    Clicca(w.Option2);
    EXPECT_FALSE(w.Combo1->isEnabled());
    Clicca(w.Command1);
    // One more document each for 00001, 00002 and 00003. Supplier 00009 also has a row in 2024 but
    // is not in ff, so it gets none.
    EXPECT_EQ(stampe.conta(), 1 + 3);
    utente::Sostituisci(w.Text1, QStringLiteral("2023"));
    Clicca(w.Command1);
    EXPECT_EQ(stampe.conta(), 1 + 3 + 1);

    // With the preview, each certificate is shown, one after the other.
    utente::Sostituisci(w.Text1, QStringLiteral("2024"));
    Clicca(w.Check1);
    Clicca(w.Command1);
    EXPECT_EQ(anteprima.mostrate, 3);
    // The count has not moved from 5: with the preview on, nothing goes to the printer.
    EXPECT_EQ(stampe.conta(), 1 + 3 + 1);
}

} // namespace
} // namespace zp::test
