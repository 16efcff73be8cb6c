// The preview of the form being designed as a plan of tables, in codes and
// in filled mode, and its drawing by the print layer.
#include "printforms/AnteprimaModuloVisuale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

namespace zp {
namespace {

// Fills form models in memory, has PianificaAnteprima turn them into a plan of tables, and
// compares the plan's measures, styles and texts with expected values. Box supplies a defined box
// with plain defaults, which a test then alters field by field. In the plan the defined boxes come
// first, in index order and one table each, and the central block is the last table, so tests
// reach tables by position. The final test carries a plan on through DisegnaAnteprima and looks at
// the elements placed on the page.
CampoVisuale Box(double x, double y, double l, double h, int16_t tipo, const char* contenuto)
{
    CampoVisuale c;
    c.definito = 1;
    c.posizione = 1;
    c.x = x;
    c.y = y;
    c.larghezza = l;
    c.altezza = h;
    c.carattere = "Arial";
    c.dimensione = "10";
    c.bordi = "Nessuno";
    c.allineamento = "Sinistra";
    c.colore_sfondo = 0xFFFFFF;
    // Type 1 stores the content as a code; every other type, even an unknown one such as 3, stores
    // it as plain text.
    c.tipo_contenuto = tipo;
    (tipo == 1 ? c.codice : c.testo) = contenuto;
    return c;
}

TEST(AnteprimaModulo, MeasureTexts)
{
    // Measures have one decimal and at least two integer digits, with the sign outside that count.
    // Halves go away from zero: 3.25 gives 03.3 and -1.25 gives -01.3. The case 2.05 matters
    // because the nearest double lies slightly below it, yet 02.1 is expected, so rounding the raw
    // binary value would fail.
    struct Caso {
        double cm;
        const char* testo;
    } casi[] = {{3.25, "03.3cm"}, {12, "12.0cm"}, {4.04, "04.0cm"}, {0.5, "00.5cm"}, {0, "00.0cm"},
                {2.05, "02.1cm"}, {20.8, "20.8cm"}, {123.45, "123.5cm"}, {-1.25, "-01.3cm"}};
    for (const auto& c : casi)
        EXPECT_EQ(MisuraTestoCm(c.cm), QLatin1String(c.testo)) << c.cm;
}

TEST(AnteprimaModulo, BorderAndAlignmentMapping)
{
    EXPECT_EQ(BordiCampoPiano("Nessuno"), BordiTabella::Nessuno);
    EXPECT_EQ(BordiCampoPiano("Tutti"), BordiTabella::Tutti);
    EXPECT_EQ(BordiCampoPiano("In basso"), BordiTabella::InBasso);
    EXPECT_EQ(BordiCampoPiano("In alto"), BordiTabella::InAlto);
    EXPECT_EQ(BordiCampoPiano("In alto/basso"), BordiTabella::InAltoBasso);
    // "Righe" is a choice of the block only: the mapping for boxes has no value for it, while the
    // one for the block does.
    EXPECT_EQ(BordiCampoPiano("Righe"), std::nullopt);
    EXPECT_EQ(BordiBloccoPiano("Tutti"), BordiTabella::Tutti);
    EXPECT_EQ(BordiBloccoPiano("Righe"), BordiTabella::CorniceRighe);
    EXPECT_EQ(BordiBloccoPiano("Colonne"), BordiTabella::CorniceColonne);
    EXPECT_EQ(BordiBloccoPiano("Nessuno"), BordiTabella::Nessuno);
    // The names are matched with their exact case, so "tutti" is not "Tutti".
    EXPECT_EQ(BordiBloccoPiano("tutti"), std::nullopt);

    ModelloVisuale m;
    const char* allineamenti[] = {"Sinistra", "Destra", "Centro", "Giustif.", "altro"};
    // A box cannot be justified: "Giustif." falls back to Nessuno here, as an unknown name does,
    // while a column keeps it as Giustificato.
    const AllineamentoPiano box[] = {AllineamentoPiano::Sinistra, AllineamentoPiano::Destra, AllineamentoPiano::Centro,
                                     AllineamentoPiano::Nessuno, AllineamentoPiano::Nessuno};
    const AllineamentoPiano colonna[] = {AllineamentoPiano::Sinistra, AllineamentoPiano::Destra,
                                         AllineamentoPiano::Centro, AllineamentoPiano::Giustificato,
                                         AllineamentoPiano::Nessuno};
    // Five columns give the block five styles, one for each alignment under test. Boxes and
    // columns are numbered from 1, hence the i + 1 below, while the tables and styles of the plan
    // count from 0.
    m.testata.colonne = 5;
    for (int i = 0; i < 5; ++i) {
        m.campi[static_cast<size_t>(i + 1)] = Box(1, i, 3, 0.5, 2, "t");
        m.campi[static_cast<size_t>(i + 1)].allineamento = allineamenti[i];
        m.colonne[static_cast<size_t>(i + 1)].allineamento = allineamenti[i];
    }
    const PianoAnteprima p = PianificaAnteprima(m, Carica_elenco_codici(), ModoAnteprima::Codici, QString());
    // Five boxes plus the block; the loop below relies on this size when it takes table 5 as the
    // block.
    ASSERT_EQ(p.tabelle.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.tabelle[static_cast<size_t>(i)].stili[0].allineamento, box[i]) << i;
        EXPECT_EQ(p.tabelle[5].stili[static_cast<size_t>(i)].allineamento, colonna[i]) << i;
    }
}

TEST(AnteprimaModulo, BoxesAsOneCellTablesInCodesAndFilledMode)
{
    const CatalogoVisuale cat = Carica_elenco_codici();
    ModelloVisuale m;
    m.campi[1] = Box(3.25, 1, 4.04, 0, 1, " [05]");
    m.campi[2] = Box(1, 2, 5, 0.5, 2, "Firma");
    m.campi[2].posizione = 2; // a tail box stays at its place
    m.campi[3] = Box(1, 3, 5, 0.5, 2, "non definito");
    // An undefined box gets no table even though presente is set. The later boxes move up: box 4
    // becomes table 2, box 5 becomes table 3 and the block table 4.
    m.campi[3].definito = 0;
    m.presente[3] = true;
    m.campi[4] = Box(1, 4, 5, 0.5, 1, " [17]"); // not in the catalogue
    m.campi[5] = Box(1, 5, 5, 0.5, 3, "tipo ignoto");
    const PianoAnteprima codici = PianificaAnteprima(m, cat, ModoAnteprima::Codici, QString());
    ASSERT_EQ(codici.tabelle.size(), 5u); // four boxes and the block
    const TabellaPiano& t = codici.tabelle[0];
    EXPECT_EQ(t.rientro, QStringLiteral("03.3cm"));
    EXPECT_EQ(t.posizione_y, QStringLiteral("01.0cm"));
    EXPECT_EQ(t.larghezze, std::vector<QString>{QStringLiteral("04.0cm")});
    // A height of 0 is passed on as "-1", not as the measure "00.0cm".
    EXPECT_EQ(t.altezza_riga, QStringLiteral("-1"));
    EXPECT_EQ(t.testi[0][0], QStringLiteral(" [05]"));
    EXPECT_EQ(codici.tabelle[1].altezza_riga, QStringLiteral("00.5cm"));
    EXPECT_EQ(codici.tabelle[1].posizione_y, QStringLiteral("02.0cm"));
    EXPECT_EQ(codici.tabelle[1].testi[0][0], QStringLiteral("Firma"));
    // Box 5 has an unknown content type: it keeps its table, but its text is not shown.
    EXPECT_EQ(codici.tabelle[3].testi[0][0], QString());

    const PianoAnteprima pieni = PianificaAnteprima(m, cat, ModoAnteprima::Riempita, QString());
    // In filled mode a code becomes as many asterisks as its length, 4 for code 05; fixed text
    // such as "Firma" stays the same.
    EXPECT_EQ(pieni.tabelle[0].testi[0][0], QStringLiteral("****"));
    EXPECT_EQ(pieni.tabelle[1].testi[0][0], QStringLiteral("Firma"));
    EXPECT_EQ(pieni.tabelle[2].testi[0][0], QString()); // code 17: length 0
}

TEST(AnteprimaModulo, TheCentralBlockShowsCodesInRowOneOrAsterisksInEveryRow)
{
    const CatalogoVisuale cat = Carica_elenco_codici();
    ModelloVisuale m;
    // Values go by position: 3 rows, 2 columns, x 1, y 10, borders, pen colour. In the columns
    // below, the fourth value is bold and the sixth italic, which the style checks confirm.
    m.testata = {3, 2, 1, 10, "Righe", 0xFF, 1};
    m.colonne[1] = {3, "Courier New", "9", 1, 0, 0, 0, "Destra", 0xEEEEEE, 1, " [15]", ""};
    m.colonne[2] = {4, "Arial", "10", 0, 0, 1, 0, "Sinistra", 0xFFFFFF, 2, "", "Rata"};
    const PianoAnteprima codici = PianificaAnteprima(m, cat, ModoAnteprima::Codici, QString());
    ASSERT_EQ(codici.tabelle.size(), 1u);
    const TabellaPiano& b = codici.tabelle[0];
    EXPECT_EQ(b.righe, 3);
    EXPECT_EQ(b.colonne, 2);
    EXPECT_EQ(b.rientro, QStringLiteral("01.0cm"));
    EXPECT_EQ(b.posizione_y, QStringLiteral("10.0cm"));
    EXPECT_EQ(b.bordi, BordiTabella::CorniceRighe);
    EXPECT_EQ(b.colore_penna, 0xFF);
    EXPECT_EQ(b.larghezze, (std::vector<QString>{QStringLiteral("03.0cm"), QStringLiteral("04.0cm")}));
    EXPECT_EQ(b.testi, (std::vector<std::vector<QString>>{{QStringLiteral(" [15]"), QStringLiteral("Rata")},
                                                           {QString(), QString()},
                                                           {QString(), QString()}}));
    EXPECT_TRUE(b.stili[0].grassetto);
    EXPECT_TRUE(b.stili[1].corsivo);
    const PianoAnteprima pieni = PianificaAnteprima(m, cat, ModoAnteprima::Riempita, QString());
    // Filled mode repeats the content on all three rows, fixed text included, where codes mode
    // left rows 2 and 3 empty.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(pieni.tabelle[0].testi[static_cast<size_t>(r)][0], QStringLiteral("**********"));
        EXPECT_EQ(pieni.tabelle[0].testi[static_cast<size_t>(r)][1], QStringLiteral("Rata"));
    }
    // After the window's load: the block alone, one row, one column at 0, 0.
    const PianoAnteprima vuoto = PianificaAnteprima(ModelloVisuale{}, cat, ModoAnteprima::Codici, QString());
    ASSERT_EQ(vuoto.tabelle.size(), 1u);
    EXPECT_EQ(vuoto.tabelle[0].righe, 1);
    EXPECT_EQ(vuoto.tabelle[0].colonne, 1);
    EXPECT_EQ(vuoto.tabelle[0].rientro, QStringLiteral("00.0cm"));
}

TEST(AnteprimaModulo, ThePrintLayerDrawsThePlanAtItsPlaces)
{
    test::TempDir dir;
    const QString cartella = QString::fromStdString(dir.path());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(cartella + QStringLiteral("logo.bmp")));
    ModelloVisuale m;
    m.testata = {2, 1, 1, 10, "Tutti", 0, 1};
    m.colonne[1] = {5, "Courier New", "10", 0, 0, 0, 0, "Sinistra", 0xFFFFFF, 1, " [01]", ""};
    m.campi[1] = Box(2, 3, 6, 1, 2, "INTESTAZIONE");
    m.campi[1].immagine = 1;
    m.campi[1].file_immagine = "logo.bmp";
    m.campi[2] = Box(2, 5, 6, 1, 2, "senza logo");
    // This box asks for a picture that is never created in the folder; its text must still be
    // drawn.
    m.campi[2].immagine = 1;
    m.campi[2].file_immagine = "manca.bmp";
    const PianoAnteprima p = PianificaAnteprima(m, Carica_elenco_codici(), ModoAnteprima::Codici, cartella);
    DocumentoStampa d;
    DisegnaAnteprima(d, p);
    // Stops the test here if there is no page, since the first one is read below.
    ASSERT_EQ(d.numeroPagine(), 1);
    EXPECT_TRUE(d.anteprima());
    const PaginaStampa& pagina = d.pagine()[0];
    QStringList scritte = pagina.righe();
    // Blank lines are dropped, so the comparison covers only visible text: the boxes first, then
    // the block, whose second row has no content.
    scritte.removeAll(QString());
    EXPECT_EQ(scritte, (QStringList{QStringLiteral("INTESTAZIONE"), QStringLiteral("senza logo"),
                                           QStringLiteral(" [01]")}));
    int immagini = 0;
    for (const auto& e : pagina.elementi) {
        if (std::get_if<ImmagineStampa>(&e))
            ++immagini;
        if (const auto* t = std::get_if<TestoStampa>(&e); t && t->testo == QStringLiteral("INTESTAZIONE")) {
            // The plan is in centimetres and the page in millimetres: x 2 gives 20 and y 3 gives
            // 30. The upper limits leave room for a cell margin, and the 1 cm height keeps the
            // text above 40.
            EXPECT_GE(t->riquadro.left(), 20.0);
            EXPECT_LT(t->riquadro.left(), 22.0);
            EXPECT_GE(t->riquadro.top(), 30.0);
            EXPECT_LT(t->riquadro.top(), 40.0);
        }
        if (const auto* t = std::get_if<TestoStampa>(&e); t && t->testo == QStringLiteral(" [01]")) {
            // The block starts at y 10 and x 1, so its first row lies at 100 mm or lower and its
            // text begins before 12 mm.
            EXPECT_GE(t->riquadro.top(), 100.0);
            EXPECT_LT(t->riquadro.left(), 12.0);
        }
    }
    EXPECT_EQ(immagini, 1); // the missing picture is left out
}

} // namespace
} // namespace zp
