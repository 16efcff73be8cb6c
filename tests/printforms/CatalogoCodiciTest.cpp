// The catalogue of the field codes of the text-grid forms: the codes and
// their lengths, the entries of the designer's lists and the insertion of
// a code in a line.
#include "printforms/CatalogoCodici.h"

#include <gtest/gtest.h>

using namespace zp;

namespace {

// Checks the fixed table of codes, then the list entries made from it, then the insertion of an
// entry into a line of text. An entry is a string of 55 fixed columns: 46 for the description, 4
// for the code, then the two-digit length in brackets after a blank. CodiceDellaVoce and
// LunghezzaDellaVoce read the code and the length back by position, so a shift of one column would
// break them. Expected texts are spelled out or rebuilt from the table, and no state is shared
// between the tests.
TEST(CatalogoCodici, HoldsTheThirtyCodesInOrderWithTheirLengths)
{
    const auto& codici = CodiciModuloTesto();
    ASSERT_EQ(codici.size(), 30u);
    QStringList ordine;
    int somma = 0;
    for (const auto& c : codici) {
        ordine << QLatin1String(c.codice);
        somma += c.lunghezza;
    }
    QStringList attesi;
    // Numbers are padded to two digits, so 1 gives [01]. The sequence jumps from 28 to 50, which
    // means that a position in the table is not the code number less one after [28].
    for (int n = 1; n <= 28; ++n)
        attesi << QStringLiteral("[%1]").arg(n, 2, 10, QLatin1Char('0'));
    attesi << QStringLiteral("[50]") << QStringLiteral("[51]");
    EXPECT_EQ(ordine, attesi);
    // 30+30+5+25+4+16+15+30+15+20+15+5+5+8+10+7+11+10+40+10+40+30+5+25+4+16+80+80+99+10
    EXPECT_EQ(somma, 700);

    struct Caso {
        const char* codice;
        int lunghezza;
        const char* descrizione;
    };
    // A sample of entries is checked one by one, because the sum above would not notice two
    // lengths that changed places.
    for (const Caso& c : {Caso{"[01]", 30, "Cognome e nome (condòmino)"}, Caso{"[05]", 4, "Provincia (condòmino)"},
                          Caso{"[11]", 15, "Descrizione unità"}, Caso{"[17]", 11, "Importo formato nnn.nnn.nnn"},
                          Caso{"[25]", 4, "Provincia condominio"}, Caso{"[28]", 80, "Importo in lettere (con decimali)"},
                          Caso{"[50]", 99, "Riga dati per nominativi con più scadenze"},
                          Caso{"[51]", 10, "Totale importi (solo per codice 50)"}}) {
        const CodiceModuloTesto* trovato = CercaCodiceModuloTesto(QLatin1String(c.codice));
        // Stops before the pointer is used if the code is not found.
        ASSERT_NE(trovato, nullptr) << c.codice;
        EXPECT_EQ(trovato->lunghezza, c.lunghezza) << c.codice;
        // Descriptions are UTF-8 because of their accented letters; the codes are plain ASCII and
        // can be read as Latin-1.
        EXPECT_EQ(QString::fromUtf8(trovato->descrizione), QString::fromUtf8(c.descrizione)) << c.codice;
        EXPECT_EQ(LunghezzaCodiceModuloTesto(QLatin1String(c.codice)), c.lunghezza) << c.codice;
    }
    // An unknown code has length 0 rather than an error. The brackets are part of the code, so
    // "01" is unknown too.
    for (const char* assente : {"[00]", "[29]", "[30]", "[31]", "[49]", "[52]", "01", ""})
        EXPECT_EQ(LunghezzaCodiceModuloTesto(QLatin1String(assente)), 0) << assente;
}

TEST(CatalogoCodici, EachEntryHasTheDescriptionTheCodeAndTheLengthInTheirColumns)
{
    const QStringList voci = VociCatalogoCodici();
    ASSERT_EQ(voci.size(), 30);
    // The description has 26 characters, so 20 blanks bring it to 46 and the code starts in column
    // 47.
    EXPECT_EQ(voci.at(0), QStringLiteral("Cognome e nome (condòmino)") + QString(20, QLatin1Char(' '))
                              + QStringLiteral("[01] (30)"));
    // The length is padded to two digits, 4 becoming (04), so that the closing bracket stays in
    // column 55.
    EXPECT_EQ(voci.at(4), QStringLiteral("Provincia (condòmino)") + QString(25, QLatin1Char(' '))
                              + QStringLiteral("[05] (04)"));
    EXPECT_EQ(voci.at(28), QStringLiteral("Riga dati per nominativi con più scadenze") + QString(5, QLatin1Char(' '))
                               + QStringLiteral("[50] (99)"));
    for (int i = 0; i < voci.size(); ++i) {
        const QString& v = voci.at(i);
        // Entries keep the order of the table, so the same index serves both.
        const CodiceModuloTesto& c = CodiciModuloTesto().at(static_cast<size_t>(i));
        EXPECT_EQ(v.size(), 55) << v.toStdString();
        // QString counts characters, not bytes, so an accented letter takes one column. Positions
        // here start from 0, while the remarks beside the lines count columns from 1.
        EXPECT_EQ(v.left(46).trimmed(), QString::fromUtf8(c.descrizione));
        EXPECT_EQ(v.mid(46, 4), QLatin1String(c.codice));            // columns 47 to 50
        EXPECT_EQ(v.mid(50, 2), QStringLiteral(" ("));              // columns 51 and 52
        EXPECT_EQ(v.right(1), QStringLiteral(")"));                 // column 55
        EXPECT_EQ(CodiceDellaVoce(v), QLatin1String(c.codice));
        EXPECT_EQ(LunghezzaDellaVoce(v), c.lunghezza);              // columns 53 and 54
    }
}

TEST(CatalogoCodici, AnEntryKeepsItsColumnsWhateverTheDescription)
{
    // A description longer than its 46 columns is cut: the code and the
    // length are still read back from their own columns.
    const QString lunga = VoceCatalogoCodici(QStringLiteral("[07]"), QString(50, QLatin1Char('x')), 15);
    // Of the 50 characters only 46 remain, and the total is still 55.
    EXPECT_EQ(lunga.size(), 55);
    EXPECT_EQ(CodiceDellaVoce(lunga), QStringLiteral("[07]"));
    EXPECT_EQ(LunghezzaDellaVoce(lunga), 15);
    // A text too short to reach the length columns gives 0.
    EXPECT_EQ(LunghezzaDellaVoce(QStringLiteral("breve")), 0);
}

// Inserting a code: at the end of the line, followed by length - 4
// spaces, the whole cut at the line editor's maximum length.
TEST(CatalogoCodici, InsertingACodeAppendsItWithItsSpacesWithinTheLine)
{
    // massimo is the limit in characters for the whole resulting line, not for the inserted part.
    struct Caso {
        const char* nome;
        QString riga;
        const char* codice;
        int massimo;
        QString atteso;
    };
    const QString dieci = QStringLiteral("Sig. 12345");
    // The first case, traced: 10 characters plus the 4 of [01] leave 6 of 20 columns, so only 6 of
    // the 26 spaces fit. The cut may also fall inside the code, as in "12345678[1", and a line
    // that is already full comes back unchanged.
    const Caso casi[] = {
        {"[01] in a 20-column line holding 10 characters", dieci, "[01]", 20,
         dieci + QStringLiteral("[01]") + QString(6, QLatin1Char(' '))},
        {"[01] with room for all its 30 columns", dieci, "[01]", 150,
         dieci + QStringLiteral("[01]") + QString(26, QLatin1Char(' '))},
        {"[05] has length 4: no spaces", dieci, "[05]", 150, dieci + QStringLiteral("[05]")},
        {"[25] has length 4: no spaces", QString(), "[25]", 150, QStringLiteral("[25]")},
        {"[03] on an empty line", QString(), "[03]", 40, QStringLiteral("[03] ")},
        {"[50] reserves 99 columns, cut at 60", QStringLiteral("A"), "[50]", 60,
         QStringLiteral("A[50]") + QString(55, QLatin1Char(' '))},
        {"[50] in a line of 150", QString(), "[50]", 150, QStringLiteral("[50]") + QString(95, QLatin1Char(' '))},
        {"the code itself is cut when the line is nearly full", QStringLiteral("12345678"), "[10]", 10,
         QStringLiteral("12345678[1")},
        {"a full line takes nothing", QStringLiteral("1234567890"), "[02]", 10, QStringLiteral("1234567890")},
        {"the code goes after trailing spaces too", QStringLiteral("ab  "), "[12]", 20,
         QStringLiteral("ab  [12] ")},
        {"an editor of one character (no columns yet)", QString(), "[01]", 1, QStringLiteral("[")},
    };
    for (const Caso& c : casi) {
        const CodiceModuloTesto* codice = CercaCodiceModuloTesto(QLatin1String(c.codice));
        ASSERT_NE(codice, nullptr) << c.nome;
        // The insertion receives the whole list entry, not the bare code, just as a designer's
        // list would hold it.
        EXPECT_EQ(InserisciCodiceInRiga(c.riga, VoceCatalogoCodici(*codice), c.massimo), c.atteso) << c.nome;
    }
}

} // namespace
