// Merge fields: the nine placeholders filled from a person, other texts left
// alone, counting from field 1, empty data, and a person no longer there.
#include "FixtureDocumenti.h"

#include "documents/CampiUnione.h"
#include "documents/ImpaginaDocumento.h"
#include "platform/TestoRtf.h"

#include <QTextCursor>
#include <QTextDocument>

namespace zp::test {
namespace {

// Checks merge fields in three stages: fields are written into a document under numbers counted
// from 1, filled with a person's details, and read back by number. The in-memory tests share one
// fixed person whose nine details all differ, so a detail put in the wrong field shows up. One
// test reads persons from the fixture's archive, and the last two check the print sequence and the
// page layout without any field.
DatiNominativo Persona()
{
    DatiNominativo p;
    p.nominativo = "Rossi Mario";
    p.indirizzo = "Via Roma 1";
    p.cap = "10121";
    p.citta = "Torino";
    p.provincia = "TO";
    p.telefono = "011 123456";
    p.email = "mario@rossi.it";
    p.fax = "011 654321";
    p.codice_fiscale = "RSSMRA70A01L219X";
    return p;
}

// A document holding one field per text given, separated by blanks.
void Campi(QTextDocument& d, const QStringList& testi)
{
    QTextCursor c(&d);
    for (const QString& t : testi) {
        Inserisci_campo(c, t);
        // This blank lies outside the field, so filling leaves it alone; the test of the empty
        // detail counts on it in the plain text it expects.
        c.insertText(QStringLiteral(" "));
    }
}

QString Campo(const QTextDocument& d, int n)
{
    QString t;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. A
    // missing field is reported with its number and the test goes on.
    EXPECT_TRUE(Testo_campo(d, n, t)) << n;
    return t;
}

TEST(CampiUnione, EachPlaceholderTakesItsDetailOfThePerson)
{
    // The first nine rows are replaced. The last four stay as typed because the match is exact:
    // lower case, a blank inside the brackets, no brackets and the full word "Provincia" all fail
    // it.
    const std::pair<const char*, const char*> casi[] = {
        {"[Cognome nome]", "Rossi Mario"}, {"[Indirizzo]", "Via Roma 1"}, {"[Cap]", "10121"},
        {"[Città]", "Torino"},             {"[Prov.]", "TO"},             {"[Telefono]", "011 123456"},
        {"[Email]", "mario@rossi.it"},     {"[Fax]", "011 654321"},       {"[Codice fiscale]", "RSSMRA70A01L219X"},
        {"[telefono]", "[telefono]"},      {"[ Telefono]", "[ Telefono]"}, {"Telefono", "Telefono"},
        {"[Provincia]", "[Provincia]"},
    };
    QTextDocument d;
    QStringList testi;
    for (const auto& [segnaposto, atteso] : casi)
        testi << QString::fromUtf8(segnaposto);
    Campi(d, testi);
    ASSERT_EQ(Conta_campi(d), static_cast<int>(std::size(casi)));
    Compila_campi(d, 1, kMassimoCampiUnione, Persona());
    // Row i was inserted as field i + 1, since numbering starts at 1.
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(Campo(d, static_cast<int>(i) + 1), QString::fromUtf8(casi[i].second)) << casi[i].first;
    EXPECT_EQ(Campi_unione().size(), 9u);
}

TEST(CampiUnione, CountingStopsAtTheFirstMissingNumberWhileFillingSkipsIt)
{
    QTextDocument d;
    Campi(d, {QStringLiteral("[Cognome nome]"), QStringLiteral("[Telefono]"), QStringLiteral("[Cap]")});
    // Field 1 deleted: fields 2 and 3 stay with their numbers.
    QString t;
    ASSERT_TRUE(Testo_campo(d, 1, t));
    QTextCursor c(&d);
    c.setPosition(0);
    // Field 1 opens the document, so its text covers positions 0 to t.size(): 14 characters for
    // "[Cognome nome]".
    c.setPosition(t.size(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    EXPECT_EQ(Numeri_campi(d), (std::vector<int>{2, 3}));
    // The count starts from number 1 and stops there, although two fields still exist.
    // Numeri_campi lists the numbers really present.
    EXPECT_EQ(Conta_campi(d), 0) << "the print counts no field";

    Compila_campi(d, 1, kMassimoCampiUnione, Persona());
    EXPECT_EQ(Campo(d, 2), QStringLiteral("011 123456"));
    EXPECT_EQ(Campo(d, 3), QStringLiteral("10121"));

    // A new field takes the next number after the highest.
    QTextCursor fine(&d);
    fine.movePosition(QTextCursor::End);
    // The highest number left is 3, so the new field gets 4; the freed number 1 is not given out
    // again.
    EXPECT_EQ(Inserisci_campo(fine, QStringLiteral("[Fax]")), 4);
}

TEST(CampiUnione, AnEmptyDetailLeavesAFieldThatCanBeWrittenAgain)
{
    QTextDocument d;
    Campi(d, {QStringLiteral("[Telefono]"), QStringLiteral("[Cap]")});
    DatiNominativo p = Persona();
    p.telefono.clear();
    Compila_campi(d, 1, 2, p);
    EXPECT_EQ(Campo(d, 1), QString());
    EXPECT_EQ(Conta_campi(d), 2) << "the empty field is still there";
    // Zero-width spaces are dropped before comparing. What remains is the blank after the emptied
    // field 1, then "10121" and the blank after field 2.
    EXPECT_EQ(d.toPlainText().remove(QChar(0x200B)), QStringLiteral(" 10121 "));
    ASSERT_TRUE(Scrivi_campo(d, 1, QStringLiteral("[Telefono]")));
    EXPECT_EQ(Campo(d, 1), QStringLiteral("[Telefono]"));
    // There is no field 9, and writing to it reports failure instead of creating it.
    EXPECT_FALSE(Scrivi_campo(d, 9, QStringLiteral("x")));
}

TEST(CampiUnione, FieldsKeepTheirNumbersThroughTheFile)
{
    QTextDocument d;
    Campi(d, {QStringLiteral("[Email]"), QStringLiteral("[Fax]")});
    QTextDocument letto;
    ASSERT_TRUE(LeggiRtf(ScriviRtf(d), letto));
    EXPECT_EQ(Numeri_campi(letto), (std::vector<int>{1, 2}));
    EXPECT_EQ(Campo(letto, 2), QStringLiteral("[Fax]"));
}

TEST_F(FixtureDocumenti, APersonNoLongerInTheArchiveMergesNothing)
{
    MettiPersona(QStringLiteral("00001"), "Bianchi Anna", "02 111");
    DatiNominativo p;
    ASSERT_TRUE(Leggi_persona_unione(QStringLiteral("00001"), p));
    EXPECT_EQ(p.nominativo, "Bianchi Anna");
    // The next read finds nothing: the person read before is not used.
    DatiNominativo altro;
    // A marker value: a failed read must return false and leave the caller's record as it was.
    altro.nominativo = "intatto";
    EXPECT_FALSE(Leggi_persona_unione(QStringLiteral("00099"), altro));
    EXPECT_EQ(altro.nominativo, "intatto");
    EXPECT_FALSE(Leggi_persona_unione(QString(), altro));
    // The code is taken from the end of a list entry, after the name and its padding.
    EXPECT_EQ(Codice_da_voce(QStringLiteral("Bianchi Anna") + QString(30, QLatin1Char(' ')) + QStringLiteral("00001")),
              QStringLiteral("00001"));
}

TEST(StampaWrite, SheetsFollowTheRangeForEachCopy)
{
    // The whole range is repeated for each copy, giving 2, 3, 2, 3 and not 2, 2, 3, 3. A reversed
    // range or zero copies gives no sheets.
    EXPECT_EQ(Sequenza_stampa(2, 3, 2), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(Sequenza_stampa(1, 4, 1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Sequenza_stampa(3, 2, 1).empty());
    EXPECT_TRUE(Sequenza_stampa(1, 2, 0).empty());
}

TEST(StampaWrite, TheLayoutPaginatesOnThePage)
{
    QTextDocument d;
    QString testo;
    for (int i = 0; i < 200; ++i)
        testo += QStringLiteral("Riga %1\n").arg(i);
    d.setPlainText(testo);
    const ImpaginaDocumento a4(d, PaginaDocumento{});
    EXPECT_GT(a4.Pagine(), 1);
    // Wider margins leave less room, so more pages.
    const ImpaginaDocumento stretto(d, PaginaDocumento{11906, 16837, 1440, 4000, 1440, 4000});
    EXPECT_GT(stretto.Pagine(), a4.Pagine());
    // Page sizes are in twips and the layout works at 15 twips to a unit, so the height is about
    // 1122.47.
    EXPECT_DOUBLE_EQ(a4.AltezzaPagina(), 16837 / 15.0);
    QTextDocument vuoto;
    // An empty document still takes one page.
    EXPECT_EQ(ImpaginaDocumento(vuoto, PaginaDocumento{}).Pagine(), 1);
}

} // namespace
} // namespace zp::test
