// The sheet written as an Excel workbook and read back: values, formulas,
// number formats, looks, sizes and print settings survive the trip, and
// the file holds them the way Excel reads them.
#include "platform/FoglioModello.h"
#include "platform/FoglioXlsx.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zip.h>

namespace zp {

// GoogleTest finds this through the namespace of FoglioStile, so it has to stay in zp and outside
// the unnamed namespace. Without it a failed comparison of two looks would not say which attribute
// differs.
void PrintTo(const FoglioStile& s, std::ostream* os)
{
    const FoglioCarattere& f = s.carattere;
    *os << f.nome.toStdString() << " " << f.dimensione << " b" << f.grassetto << " i" << f.corsivo << " u"
        << f.sottolineato << " s" << f.barrato << " o" << f.contorno << " sh" << f.ombra << " col" << f.colore
        << " h" << s.orizzontale << " w" << s.a_capo << " v" << s.verticale << " r" << s.rotazione << " L"
        << s.sinistro.stile << "/" << s.sinistro.colore << " R" << s.destro.stile << "/" << s.destro.colore << " T"
        << s.alto.stile << "/" << s.alto.colore << " B" << s.basso.stile << "/" << s.basso.colore << " fill"
        << s.motivo << "/" << s.colore_primo_piano << "/" << s.colore_sfondo << " fmt" << s.formato.toStdString();
}

namespace {

// A member of a zip file, as text.
QString Membro(const QString& percorso, const char* nome)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, &errore);
    // A file that cannot be opened gives an empty string, and so does a missing member. Callers
    // that only search the text would see a failed search, so the sheet is checked for emptiness
    // first.
    if (!z)
        return {};
    QByteArray dati;
    if (zip_file_t* f = zip_fopen(z, nome, 0)) {
        char buffer[4096];
        zip_int64_t n;
        // zip_fread returns the bytes read, 0 at the end and a negative value on error, so both of
        // the last two end the loop.
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            dati.append(buffer, static_cast<qsizetype>(n));
        zip_fclose(f);
    }
    // The archive was only read, so it is closed without writing anything back.
    zip_discard(z);
    return QString::fromUtf8(dati);
}

// A sheet like the one a report leaves: title, headings, amounts, a total
// with its rule, shares as formulas.
void Prospetto(FoglioModello& f)
{
    // The title holds "&", "<", ">" and an accented letter, which come back unchanged only if the
    // XML is escaped and the encoding is right.
    f.ImpostaTesto(1, 1, QStringLiteral("Statistica spese & consumi <2024> è così"));
    f.ImpostaTesto(2, 1, QStringLiteral("Voce di spesa"));
    f.ImpostaTesto(2, 2, QStringLiteral("Importo"));
    const std::pair<const char*, double> righe[] = {{"Pulizia scale", 1234.5}, {"Luce", 250.25}, {"Ascensore", 3000}};
    for (int i = 0; i < 3; ++i) {
        f.ImpostaTesto(3 + i, 1, QString::fromUtf8(righe[i].first));
        f.ImpostaNumero(3 + i, 2, righe[i].second);
        // For i = 0 this is "b3/b6", a reference to a total that is written only after the loop.
        // The lower case is deliberate too: the tests expect "B3/B6" back.
        f.ImpostaFormula(3 + i, 3, QStringLiteral("b%1/b6").arg(3 + i));
    }
    // The total is 1234.5 + 250.25 + 3000 = 4484.75, the value looked for in the file.
    f.ImpostaFormula(6, 2, QStringLiteral("Sum(B3:B5)"));
    f.Seleziona(2, 1, 2, 2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    f.Seleziona(3, 2, 6, 2);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0,00"));
    f.ImpostaAllineamento(4, false, 2, 0);
    f.Seleziona(3, 3, 5, 3);
    f.ImpostaFormatoNumero(QStringLiteral("##0,0%"));
    f.Seleziona(6, 2, 6, 2);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    f.Seleziona(7, 1, 7, 1);
    f.ImpostaBordi(-1, -1, -1, -1, 6, 0, -1, 4, 4, 4, 4);
    f.ImpostaNumero(7, 2, -0.5);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0"));
    f.Seleziona(1, 1, 1, 3);
    f.ImpostaAllineamento(7, false, 2, 0);
    f.ImpostaCarattere(QStringLiteral("Times New Roman"), 14, false, true, true, true, 0x0000FF, false, false);
    f.Seleziona(8, 1, 8, 2);
    // Colours keep red in the lowest byte: 0x00FFFF is blue 00, green FF, red FF, which the file
    // must hold as FFFFFF00, that is opaque yellow.
    f.ImpostaRiempimento(1, 0x00FFFF, 0);
    f.ImpostaAllineamento(2, true, 1, 0);
    f.ImpostaTesto(8, 1, QStringLiteral("a capo"));
    f.ImpostaLarghezzaColonne(1, 1, 3000);
    // A width of 0 must come back as 0 and not be taken for a column without a width of its own.
    f.ImpostaLarghezzaColonne(3, 3, 0);
    f.ImpostaAltezzaRighe(1, 1, 500);
    f.ImpostaTitoloCartella(QStringLiteral("Statistica"));
    f.ImpostaNomeFoglio(QStringLiteral("Spese 2024"));
    f.ImpostaIntestazione(QStringLiteral("Condominio A&B"));
    f.ImpostaPiePagina(QStringLiteral("Pagina finale"));
    f.ImpostaOrizzontale(true);
    f.ImpostaGrigliaStampata(false);
    f.ImpostaGrigliaSchermo(false);
    // This last selection is part of the state that is saved, and the reading test expects to find
    // A2:B3 again.
    f.Seleziona(2, 1, 3, 2);
}

TEST(FoglioXlsx, ConversioneDeiFormati)
{
    // Only the separators trade places. Text in quotes and characters after a backslash stay as
    // they are, so the dots in "€ a.c." and in "\.0" must not turn into commas.
    const std::pair<const char*, const char*> casi[] = {
        {"general", "General"}, {"", "General"}, {"#.##0,00", "#,##0.00"}, {"#.##0", "#,##0"},
        {"##0,0%", "##0.0%"}, {"0,000", "0.000"}, {"#.###", "#,###"},
        {"#.##0,00 \"€ a.c.\"", "#,##0.00 \"€ a.c.\""}, {"[Red]#.##0,00;\\.0", "[Red]#,##0.00;\\.0"},
    };
    for (const auto& [foglio, excel] : casi) {
        EXPECT_EQ(FoglioFormatoExcel(QString::fromUtf8(foglio)), QString::fromUtf8(excel)) << foglio;
        // The empty format is checked one way only: it becomes General, but General comes back as
        // "general", so the way back cannot give the empty string.
        if (*foglio)
            EXPECT_EQ(FoglioFormatoDaExcel(QString::fromUtf8(excel)), QString::fromUtf8(foglio)) << excel;
    }
}

TEST(FoglioXlsx, IlFoglioTornaComeEraStato)
{
    test::TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("Foglio1.xlsx");
    FoglioModello f;
    Prospetto(f);
    ASSERT_TRUE(FoglioScriviXlsx(f, percorso));

    FoglioModello g;
    // A cell far from the written ones shows that reading replaces the sheet instead of adding to
    // it.
    g.ImpostaTesto(20, 20, QStringLiteral("da togliere"));
    ASSERT_TRUE(FoglioLeggiXlsx(g, percorso));
    EXPECT_EQ(g.Contenuto(20, 20), FoglioContenuto::Vuota);

    // Every cell: content, value and look.
    for (const auto& [chiave, cella] : f.Celle()) {
        // The cells are kept under a single key, which is taken apart here into row and column.
        const int r = FoglioModello::RigaDa(chiave), c = FoglioModello::ColonnaDa(chiave);
        SCOPED_TRACE(FoglioRiferimento(r, c).toStdString());
        EXPECT_EQ(g.Contenuto(r, c), cella.contenuto);
        EXPECT_EQ(g.Valore(r, c), f.Valore(r, c));
        EXPECT_EQ(g.Formula(r, c), f.Formula(r, c));
        EXPECT_EQ(g.Stile(r, c), f.Stile(r, c));
    }
    // The loop walks the cells of the first sheet only, so a surplus cell in the second would
    // escape it; the equal count rules that out.
    EXPECT_EQ(g.Celle().size(), f.Celle().size());
    EXPECT_EQ(g.Formula(6, 2), QStringLiteral("SUM(B3:B5)"));
    EXPECT_EQ(g.Formula(3, 3), QStringLiteral("B3/B6"));
    EXPECT_EQ(g.Stile(3, 2).formato, QStringLiteral("#.##0,00"));
    EXPECT_EQ(g.Stile(3, 3).formato, QStringLiteral("##0,0%"));

    // The formulas still compute after the trip.
    g.ImpostaNumero(5, 2, 1000);
    // With B5 changed from 3000 to 1000 the total becomes 1234.5 + 250.25 + 1000 = 2484.75. A
    // formula that came back as a bare value would still say 4484.75.
    EXPECT_DOUBLE_EQ(g.Numero(6, 2), 2484.75);

    EXPECT_EQ(g.LarghezzaColonna(1), 3000);
    // Column 2 and row 2 were never given a size, so they must come back with the defaults.
    EXPECT_EQ(g.LarghezzaColonna(2), FoglioModello::LarghezzaPredefinita);
    EXPECT_EQ(g.LarghezzaColonna(3), 0);
    EXPECT_EQ(g.AltezzaRiga(1), 500);
    EXPECT_EQ(g.AltezzaRiga(2), FoglioModello::AltezzaPredefinita);
    EXPECT_EQ(g.TitoloCartella(), QStringLiteral("Statistica"));
    EXPECT_EQ(g.NomeFoglio(), QStringLiteral("Spese 2024"));
    EXPECT_EQ(g.Intestazione(), QStringLiteral("Condominio A&B"));
    EXPECT_EQ(g.PiePagina(), QStringLiteral("Pagina finale"));
    EXPECT_TRUE(g.Orizzontale());
    EXPECT_FALSE(g.GrigliaStampata());
    EXPECT_FALSE(g.GrigliaSchermo());
    EXPECT_EQ(g.Selezione(), (FoglioArea{2, 1, 3, 2}));
}

TEST(FoglioXlsx, IlFileTieneNumeriFormuleEFormatiDiExcel)
{
    test::TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("prova.xlsx");
    FoglioModello f;
    Prospetto(f);
    ASSERT_TRUE(FoglioScriviXlsx(f, percorso));

    const QString foglio = Membro(percorso, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(foglio.isEmpty());
    // Numbers as numbers, formulas with their last value.
    EXPECT_TRUE(foglio.contains(QRegularExpression(QStringLiteral("<c r=\"B3\" s=\"\\d+\"><v>1234.5</v></c>"))));
    // The style number is left open, since it depends only on the order in which the styles are
    // written. The value beside the formula lets a program that does not recalculate show the
    // total.
    EXPECT_TRUE(foglio.contains(QRegularExpression(QStringLiteral("<c r=\"B6\" s=\"\\d+\"><f>SUM\\(B3:B5\\)</f><v>4484.75</v></c>"))));
    EXPECT_TRUE(foglio.contains(QStringLiteral("<f>B3/B6</f>")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("orientation=\"landscape\"")));
    // The text is escaped twice. "&C" centres the header and a literal "&" is doubled, giving
    // "&CCondominio A&&B"; then XML turns each "&" into "&amp;".
    EXPECT_TRUE(foglio.contains(QStringLiteral("<oddHeader>&amp;CCondominio A&amp;&amp;B</oddHeader>")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("showGridLines=\"0\"")));

    const QString stili = Membro(percorso, "xl/styles.xml");
    // Excel's own codes, with "," for the thousands and "." for the decimals.
    EXPECT_TRUE(stili.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
    EXPECT_TRUE(stili.contains(QStringLiteral("formatCode=\"#,##0\"")));
    EXPECT_TRUE(stili.contains(QStringLiteral("formatCode=\"##0.0%\"")));
    EXPECT_TRUE(stili.contains(QStringLiteral("<name val=\"ARIAL\"/>")));
    EXPECT_TRUE(stili.contains(QStringLiteral("<top style=\"medium\">")));
    EXPECT_TRUE(stili.contains(QStringLiteral("<bottom style=\"double\">")));
    EXPECT_TRUE(stili.contains(QStringLiteral("horizontal=\"centerContinuous\"")));
    EXPECT_TRUE(stili.contains(QStringLiteral("<fgColor rgb=\"FFFFFF00\"/>"))) << "yellow, red + green";

    const QString cartella = Membro(percorso, "xl/workbook.xml");
    EXPECT_TRUE(cartella.contains(QStringLiteral("name=\"Spese 2024\"")));
    EXPECT_TRUE(Membro(percorso, "docProps/core.xml").contains(QStringLiteral("<dc:title>Statistica</dc:title>")));
}

TEST(FoglioXlsx, NomiDiFoglioCheExcelNonAccetta)
{
    test::TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("nomi.xlsx");
    // Characters Excel forbids become underscores, apostrophes at the ends go, an empty name
    // becomes Foglio1, and the long name is cut to its first 31 characters, the most Excel allows.
    const std::pair<const char*, const char*> casi[] = {
        {"", "Foglio1"}, {"a/b:c?", "a_b_c_"}, {"'citato'", "citato"},
        {"un nome davvero troppo lungo per un foglio", "un nome davvero troppo lungo pe"},
    };
    for (const auto& [nome, atteso] : casi) {
        FoglioModello f;
        f.ImpostaNomeFoglio(QString::fromUtf8(nome));
        f.ImpostaNumero(1, 1, 1);
        ASSERT_TRUE(FoglioScriviXlsx(f, percorso)) << nome;
        FoglioModello g;
        // The name is read back from the file, because the changed form is the one that was
        // written.
        ASSERT_TRUE(FoglioLeggiXlsx(g, percorso)) << nome;
        EXPECT_EQ(g.NomeFoglio(), QString::fromUtf8(atteso));
    }
}

TEST(FoglioXlsx, ScrittureELettureCheNonRiescono)
{
    test::TempDir dir;
    const QString base = QString::fromStdString(dir.path());
    FoglioModello f;
    f.ImpostaNumero(1, 1, 42);
    // The directory "manca" does not exist, and the writer is expected to fail and not to create
    // it. The next case gives the directory itself as the file.
    EXPECT_FALSE(FoglioScriviXlsx(f, base + QStringLiteral("manca/Foglio1.xlsx")));
    EXPECT_FALSE(FoglioScriviXlsx(f, base));

    // A file that is not a workbook leaves the sheet as it was.
    QFile falso(base + QStringLiteral("falso.xlsx"));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    falso.write("non sono un file zip");
    falso.close();
    EXPECT_FALSE(FoglioLeggiXlsx(f, falso.fileName()));
    EXPECT_FALSE(FoglioLeggiXlsx(f, base + QStringLiteral("inesistente.xlsx")));
    // The 42 set at the top is still there after both failed readings, one of a file that is no
    // zip and one of a file that does not exist.
    EXPECT_EQ(f.Numero(1, 1), 42);

    // A later write replaces the file whole, and leaves no work file.
    const QString percorso = base + QStringLiteral("Foglio1.xlsx");
    ASSERT_TRUE(FoglioScriviXlsx(f, percorso));
    f.ImpostaNumero(1, 1, 43);
    ASSERT_TRUE(FoglioScriviXlsx(f, percorso));
    FoglioModello g;
    ASSERT_TRUE(FoglioLeggiXlsx(g, percorso));
    EXPECT_EQ(g.Numero(1, 1), 43);
    // The two files are falso.xlsx and Foglio1.xlsx. Hidden entries are listed as well, so a work
    // file whose name begins with a dot would be counted.
    EXPECT_EQ(QDir(base).entryList(QDir::Files | QDir::Hidden).size(), 2) << QDir(base).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

} // namespace
} // namespace zp
