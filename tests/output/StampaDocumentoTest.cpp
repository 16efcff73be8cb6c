// The print layer: measures, the flow of paragraphs and pages, tables,
// pictures, drawing, PDF files and printing on the print layer's printers.
#include "output/StampeRegistrate.h"
#include "platform/TestoErrore.h"
#include "platform/StampaDisegno.h"
#include "platform/StampaDocumento.h"
#include "platform/StampaRtf.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <cerrno>
#include <cmath>
#include <cstring>

using namespace zp;

namespace {

// Gathers the texts in the order in which they stand in the page's elements, so tests can address
// them by index. The pointers lead into p.elementi: they hold as long as the page and its list
// stay as they are.
std::vector<const TestoStampa*> Testi(const PaginaStampa& p)
{
    std::vector<const TestoStampa*> t;
    for (const auto& e : p.elementi)
        if (const auto* x = std::get_if<TestoStampa>(&e))
            t.push_back(x);
    return t;
}

// Same walk as Testi, but the lines are copied, so the result does not depend on the page
// afterwards. Horizontal and vertical lines come mixed.
std::vector<QLineF> Linee(const PaginaStampa& p)
{
    std::vector<QLineF> l;
    for (const auto& e : p.elementi)
        if (const auto* x = std::get_if<LineaStampa>(&e))
            l.push_back(x->linea);
    return l;
}

// Common start of these tests. Preview is turned on so that fineDocumento sends nothing to a
// printer. The fixed-pitch font gives one width to its characters, which is what the line counts
// and PDF columns below rely on; margins stay at the default 10 mm.
DocumentoStampa Documento()
{
    DocumentoStampa d;
    d.impostaAnteprima(true);
    d.iniziaDocumento();
    d.impostaCarattere(QStringLiteral("Courier New"));
    d.impostaDimensione(10);
    return d;
}

// Columns of the picture that hold dark pixels, leftmost and rightmost.
std::pair<int, int> ColonneScure(const QImage& img)
{
    // Start values beyond both edges, so the first dark pixel replaces them. A picture without
    // dark pixels gives {width, -1}, with left greater than right. Both results are pixel indices,
    // the right one included.
    int sinistra = img.width(), destra = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
            }
    return {sinistra, destra};
}

} // namespace

TEST(StampaMisure, MeasureTexts)
{
    struct Caso {
        const char* testo;
        // Empty where the text must be refused. A bare number counts as twips: "1440" is 1440 *
        // 25.4 / 1440 = 25.4 mm, the same as "1in". Comma and point both mark decimals, blanks
        // around the parts and capital letters are accepted, and zero and negative measures are
        // valid results.
        std::optional<double> mm;
    } casi[] = {
        {"15mm", 15.0},          {"02.4cm", 24.0},         {"12.0cm", 120.0},  {"1,5cm", 15.0},
        {" 7 mm ", 7.0},         {"1in", 25.4},            {"72pt", 25.4},     {"1440", 25.4},
        {"5twip", 5 * 25.4 / 1440}, {"5TWIPS", 5 * 25.4 / 1440}, {"0mm", 0.0}, {"-3mm", -3.0},
        {"", std::nullopt},      {"mm", std::nullopt},     {"5km", std::nullopt}, {"abc", std::nullopt},
        {"1.2.3mm", std::nullopt},
    };
    for (const auto& c : casi) {
        const auto mm = MisuraInMm(QString::fromUtf8(c.testo));
        // ASSERT and not EXPECT: if a value came back where none is expected, going on would read
        // the empty c.mm below.
        ASSERT_EQ(mm.has_value(), c.mm.has_value()) << c.testo;
        if (mm)
            EXPECT_NEAR(*mm, *c.mm, 1e-9) << c.testo;
    }
}

TEST(StampaMisure, ColoursStoredAsRgbNumbers)
{
    // The lowest byte is red, the next green, the third blue: 65280 = 255 * 256 is pure green and
    // 16711680 = 255 * 65536 pure blue. The number is a double, and a fraction such as .4 does not
    // change the colour.
    EXPECT_EQ(ColoreDaRgb(255), QColor(255, 0, 0));
    EXPECT_EQ(ColoreDaRgb(65280), QColor(0, 255, 0));
    EXPECT_EQ(ColoreDaRgb(16711680.4), QColor(0, 0, 255));
    EXPECT_EQ(ColoreDaRgb(0), QColor(0, 0, 0));
    EXPECT_EQ(ColoreDaRgb(16777215), QColor(255, 255, 255));
    // The valid range is 0 to 16777215 (256 * 256 * 256 - 1). One step outside it on either side,
    // or NaN, gives no colour instead of a clipped one.
    EXPECT_FALSE(ColoreDaRgb(-1).has_value());
    EXPECT_FALSE(ColoreDaRgb(16777216).has_value());
    EXPECT_FALSE(ColoreDaRgb(std::nan("")).has_value());
}

TEST(StampaDocumento, MarginsRefuseTextsThatAreNotMeasures)
{
    DocumentoStampa d;
    EXPECT_TRUE(d.impostaMargineAlto(QStringLiteral("15mm")));
    // A refused text returns false and leaves the margin as it was, hence the 15 mm of the call
    // before.
    EXPECT_FALSE(d.impostaMargineAlto(QStringLiteral("quindici")));
    EXPECT_DOUBLE_EQ(d.margineAlto(), 15.0);
    EXPECT_TRUE(d.impostaMargineSinistro(QStringLiteral("2cm")));
    d.iniziaDocumento();
    d.paragrafo(QStringLiteral("x"));
    const auto t = Testi(d.pagine()[0]);
    ASSERT_EQ(t.size(), 1u);
    // Left and top of the first paragraph are exactly the margins set before the document began: 2
    // cm gives 20 mm, and no inner space is added as in table cells.
    EXPECT_DOUBLE_EQ(t[0]->riquadro.left(), 20.0);
    EXPECT_DOUBLE_EQ(t[0]->riquadro.top(), 15.0);
}

TEST(StampaDocumento, ParagraphsFlowDownAndBreakThePageWhenFull)
{
    DocumentoStampa d = Documento();
    const double h = d.altezzaRiga();
    EXPECT_NEAR(h, 4.0, 0.1); // Courier New 10: about 4 mm a line
    // Height of the sheet less the top and bottom margins, divided by the line height: with h =
    // 4.0, 277 / 4 = 69.25, so 69 lines. The 1e-9 keeps a quotient that rounding left just under a
    // whole number from losing a line.
    const int perPagina = static_cast<int>(std::floor((297.0 - 10.0 - 10.0) / h + 1e-9));
    for (int i = 1; i <= perPagina + 3; ++i)
        d.paragrafo(QStringLiteral("Riga %1").arg(i));
    d.fineDocumento();

    ASSERT_EQ(d.numeroPagine(), 2);
    const auto prima = Testi(d.pagine()[0]);
    const auto seconda = Testi(d.pagine()[1]);
    ASSERT_EQ(static_cast<int>(prima.size()), perPagina);
    ASSERT_EQ(seconda.size(), 3u);
    // Each top is computed from the first line and not from the line before, so an error adding up
    // down the page would show.
    for (int i = 0; i < perPagina; ++i)
        EXPECT_NEAR(prima[static_cast<size_t>(i)]->riquadro.top(), 10.0 + i * h, 1e-9);
    // 287 is the sheet's 297 mm less the 10 mm bottom margin; the last line may touch it but not
    // pass it.
    EXPECT_LE(prima.back()->riquadro.bottom(), 287.0 + 1e-9);
    EXPECT_EQ(seconda[0]->testo, QStringLiteral("Riga %1").arg(perPagina + 1));
    EXPECT_DOUBLE_EQ(seconda[0]->riquadro.top(), 10.0);
    EXPECT_EQ(d.pagine()[1].righe(), (QStringList{QStringLiteral("Riga %1").arg(perPagina + 1),
                                                  QStringLiteral("Riga %1").arg(perPagina + 2),
                                                  QStringLiteral("Riga %1").arg(perPagina + 3)}));
}

TEST(StampaDocumento, NewPageAndBlankLinesAreKept)
{
    DocumentoStampa d = Documento();
    d.paragrafo(QStringLiteral("uno"));
    // An empty paragraph still adds a text element and moves down by one line. That is why "due"
    // is t[2] below and lies two line heights under "uno".
    d.paragrafo(QString());
    d.paragrafo(QStringLiteral("due"));
    d.nuovaPagina();
    d.paragrafo(QStringLiteral("tre"));
    d.fineDocumento();
    ASSERT_EQ(d.numeroPagine(), 2);
    EXPECT_EQ(d.pagine()[0].righe(), (QStringList{QStringLiteral("uno"), QString(), QStringLiteral("due")}));
    EXPECT_EQ(d.pagine()[1].righe(), QStringList{QStringLiteral("tre")});
    const auto t = Testi(d.pagine()[0]);
    EXPECT_NEAR(t[2]->riquadro.top() - t[0]->riquadro.top(), 2 * d.altezzaRiga(), 1e-9);
}

TEST(StampaDocumento, LandscapeSheetAndOrientationOfNewPages)
{
    DocumentoStampa d;
    // 1 is landscape and 0 portrait. It is set before iniziaDocumento because that call creates
    // the first page, with the orientation then in force.
    d.impostaOrientamento(1);
    d.iniziaDocumento();
    EXPECT_EQ(d.pagine()[0].dimensione, QSizeF(297, 210));
    // Changed while page one is open; the page begun by nuovaPagina takes the new value.
    d.impostaOrientamento(0);
    d.nuovaPagina();
    EXPECT_EQ(d.pagine()[1].dimensione, QSizeF(210, 297));
}

TEST(StampaDocumento, LongParagraphWrapsWithoutLosingCharacters)
{
    DocumentoStampa d = Documento();
    QStringList parole;
    for (int i = 0; i < 60; ++i)
        parole << QStringLiteral("parola%1").arg(i);
    const QString testo = parole.join(QLatin1Char(' '));
    // One word wider than a line, with no blank to break at. At 6 points (about 2.117 mm) a
    // character, 190 mm hold 89, so the 150 X's need two lines, 89 and 61.
    const QString lungo(150, QLatin1Char('X'));
    // Each paragraph takes the lines told before it is written.
    int annunciate = 0;
    for (const QString& p : {testo, lungo, QStringLiteral("dopo"), QString()}) {
        // Lines already on the page, so that the difference after paragrafo is what this paragraph
        // added. Only page 0 is counted, which works because the four paragraphs together stay far
        // below a full page.
        const int prima = static_cast<int>(d.pagine()[0].righe().size());
        annunciate = d.righeParagrafo(p);
        d.paragrafo(p);
        EXPECT_EQ(d.pagine()[0].righe().size() - prima, annunciate) << p.toStdString();
    }
    EXPECT_EQ(annunciate, 1) << "a blank line";
    EXPECT_EQ(d.righeParagrafo(QStringLiteral("dopo")), 1);
    // Leaves out the last line, which belongs to the empty paragraph, so that "dopo" is the last
    // one here.
    const QStringList righe = d.pagine()[0].righe().mid(0, d.pagine()[0].righe().size() - 1);
    ASSERT_GT(righe.size(), 4);
    EXPECT_EQ(righe.last(), QStringLiteral("dopo"));
    // Measured with the text's own font against the usable width, 210 - 10 - 10 = 190 mm.
    for (const auto* t : Testi(d.pagine()[0]))
        EXPECT_LE(LarghezzaTestoMm(t->testo, t->carattere), 190.0 + 1e-6) << t->testo.toStdString();
    // Words stay whole and in order; the long word is only split.
    const qsizetype righe_testo = righe.size() - 1;
    QStringList parole_lette, pezzi_lunghi;
    for (qsizetype i = 0; i < righe_testo; ++i) {
        // The first letter is enough to tell the two paragraphs apart, since the ordinary words
        // begin with "parola".
        if (righe[i].startsWith(QLatin1Char('X')))
            pezzi_lunghi << righe[i];
        else
            parole_lette << righe[i].split(QLatin1Char(' '));
    }
    // The blank at which a line is broken must go: left at the end or start of a line, it would
    // give an empty piece in the split and the lists would differ.
    EXPECT_EQ(parole_lette, parole);
    EXPECT_EQ(pezzi_lunghi.join(QString()), lungo);
    EXPECT_GE(pezzi_lunghi.size(), 2);
}

TEST(StampaDocumento, AbsoluteTextAndPictureAtAPercentage)
{
    DocumentoStampa d;
    d.impostaAnteprima(true);
    d.impostaOrientamento(1);
    d.iniziaDocumento();
    QImage img(192, 96, QImage::Format_RGB32); // 2 x 1 inch at 96 dpi
    // The resolution is fixed here because the printed size derives from it: 192 / 3.780 = 50.8
    // mm, and at 77 per cent 39.1 mm. Without it QImage would take a default that depends on the
    // system.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::blue);
    d.immagine(img, 5, 60, 77);
    d.impostaPosizione(210, 60);
    d.paragrafo(QStringLiteral("Spett."));
    // Needed again before the second paragraph: writing one puts x back at the left margin.
    // posizioneY keeps the height reached, so "Rossi Mario" falls right under "Spett.".
    d.impostaPosizione(210, d.posizioneY());
    d.paragrafo(QStringLiteral("Rossi Mario"));
    d.testo(30, 30, QStringLiteral("fisso"));

    const auto& el = d.pagine()[0].elementi;
    // Elements keep the order of the calls, so the picture, drawn first, is element 0.
    const auto* figura = std::get_if<ImmagineStampa>(&el[0]);
    ASSERT_NE(figura, nullptr);
    EXPECT_NEAR(figura->riquadro.left(), 5.0, 1e-9);
    EXPECT_NEAR(figura->riquadro.top(), 60.0, 1e-9);
    EXPECT_NEAR(figura->riquadro.width(), 192 / 3.780 * 0.77, 1e-6);
    EXPECT_NEAR(figura->riquadro.height(), 96 / 3.780 * 0.77, 1e-6);
    const auto t = Testi(d.pagine()[0]);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[0]->riquadro.left(), 210.0);
    EXPECT_DOUBLE_EQ(t[1]->riquadro.left(), 210.0);
    EXPECT_NEAR(t[1]->riquadro.top(), 60.0 + d.altezzaRiga(), 1e-9);
    EXPECT_EQ(t[2]->testo, QStringLiteral("fisso"));
    // After a paragraph the position is back at the left margin.
    EXPECT_DOUBLE_EQ(d.posizioneX(), 10.0);
}

TEST(StampaTabella, ColumnWidthsRowHeightsAndCellSettings)
{
    DocumentoStampa d = Documento();
    d.impostaPosizione(10, 50);
    TabellaStampa t(2, 2, d.carattere());
    // The indent is added to the 10 mm start, so the table begins at 25 mm; with columns of 30 and
    // 50 mm the vertical lines fall at 25, 55 and 105.
    t.rientro = 15;
    t.impostaLarghezza(0, 30);
    t.impostaLarghezza(1, 50);
    // Only the second row has a fixed height; the first takes its height from its tallest cell.
    t.impostaAltezza(1, 15);
    t.bordi = BordiTabella::Tutti;
    // A line break inside a cell gives two texts, one under the other. They come before the text
    // of the next cell, hence the amount is testi[2] below.
    t.cella(0, 0).testo = QStringLiteral("due\nrighe");
    t.cella(0, 1).testo = QStringLiteral("1.234,56");
    t.cella(0, 1).allineamento = AllineamentoStampa::Destra;
    t.cella(0, 1).carattere.grassetto = true;
    t.cella(0, 1).colore_testo = Qt::red;
    t.cella(1, 0).colore_sfondo = Qt::yellow;
    d.tabella(t);

    const PaginaStampa& p = d.pagine()[0];
    // The two cells of the second row have no text and add no line here, unlike an empty
    // paragraph.
    EXPECT_EQ(p.righe(), (QStringList{QStringLiteral("due"), QStringLiteral("righe"), QStringLiteral("1.234,56")}));
    const auto testi = Testi(p);
    EXPECT_GE(testi[0]->riquadro.left(), 25.0);
    EXPECT_GE(testi[2]->riquadro.left(), 55.0);
    EXPECT_LE(testi[2]->riquadro.right(), 105.0);
    EXPECT_EQ(testi[2]->allineamento, AllineamentoStampa::Destra);
    EXPECT_TRUE(testi[2]->carattere.grassetto);
    EXPECT_EQ(testi[2]->colore, QColor(Qt::red));

    // The grid: 3 horizontal and 3 vertical lines; the first row is as high
    // as its two lines of text, the second 15 mm.
    std::vector<double> orizzontali, verticali;
    for (const QLineF& l : Linee(p)) {
        if (l.y1() == l.y2())
            orizzontali.push_back(l.y1());
        else
            verticali.push_back(l.x1());
    }
    // Sorted so that the checks do not depend on the order in which the grid is drawn.
    std::sort(orizzontali.begin(), orizzontali.end());
    std::sort(verticali.begin(), verticali.end());
    ASSERT_EQ(orizzontali.size(), 3u);
    EXPECT_EQ(verticali, (std::vector<double>{25, 55, 105}));
    EXPECT_DOUBLE_EQ(orizzontali[0], 50.0);
    // A row is 0.6 mm higher than its content: with lines of 4.0 mm, 8.0 + 0.6 = 8.6 mm.
    EXPECT_NEAR(orizzontali[1] - orizzontali[0], 2 * d.altezzaRiga() + 0.6, 1e-6);
    EXPECT_NEAR(orizzontali[2] - orizzontali[1], 15.0, 1e-9);
    // The table leaves the position on its bottom line, so what follows starts right under it.
    EXPECT_DOUBLE_EQ(d.posizioneY(), orizzontali[2]);

    bool giallo = false;
    for (const auto& e : p.elementi)
        if (const auto* r = std::get_if<RiempimentoStampa>(&e))
            giallo = r->colore == QColor(Qt::yellow) && r->riquadro == QRectF(25, orizzontali[1], 30, 15);
    EXPECT_TRUE(giallo);
}

TEST(StampaTabella, BorderStyles)
{
    struct Caso {
        BordiTabella bordi;
        // Lines expected from a table of 3 x 3: the frame counts 4, the inner horizontals 2 and
        // the inner verticals 2. An edge shared by two cells counts once, so the full grid has 8.
        size_t linee;
    } casi[] = {{BordiTabella::Nessuno, 0},    {BordiTabella::Tutti, 4 + 2 + 2},
                {BordiTabella::Cornice, 4},    {BordiTabella::CorniceRighe, 4 + 2},
                {BordiTabella::CorniceColonne, 4 + 2}, {BordiTabella::InAlto, 1},
                {BordiTabella::InBasso, 1},    {BordiTabella::InAltoBasso, 2}};
    for (const auto& c : casi) {
        // A new document for each style, or the lines of the tables before would be counted too.
        DocumentoStampa d = Documento();
        TabellaStampa t(3, 3);
        t.bordi = c.bordi;
        d.tabella(t);
        EXPECT_EQ(Linee(d.pagine()[0]).size(), c.linee) << static_cast<int>(c.bordi);
    }
}

TEST(StampaTabella, RowsThatDoNotFitContinueOnANewPageWithTheirFrame)
{
    DocumentoStampa d = Documento();
    // Far more rows than a page holds: at about 4.6 mm a row (a 4 mm line plus 0.6), some 60 fit
    // in the 277 mm between the margins.
    TabellaStampa t(120, 2, d.carattere());
    t.impostaLarghezza(0, 40);
    t.impostaLarghezza(1, 40);
    t.bordi = BordiTabella::Cornice;
    for (int r = 0; r < 120; ++r)
        t.cella(r, 0).testo = QString::number(r + 1);
    d.tabella(t);
    d.paragrafo(QStringLiteral("fine"));

    ASSERT_GE(d.numeroPagine(), 2);
    QStringList tutte;
    for (const PaginaStampa& p : d.pagine()) {
        tutte << p.righe();
        for (const auto* testo : Testi(p))
            EXPECT_LE(testo->riquadro.bottom(), 287.0 + 1e-6);
        // Two pages of 60 rows can be so full that "fine" goes alone on a third, which has no part
        // of the table and so no frame.
        if (p.righe() != QStringList{QStringLiteral("fine")})
            EXPECT_EQ(Linee(p).size(), 4u); // each page's part of the table has its frame
    }
    QStringList attese;
    for (int r = 1; r <= 120; ++r)
        attese << QString::number(r);
    attese << QStringLiteral("fine");
    // The pages read one after the other must give the numbers 1 to 120 once and in order: no row
    // lost or repeated at a break.
    EXPECT_EQ(tutte, attese);
}

TEST(StampaTabella, PictureIsReducedToItsCell)
{
    DocumentoStampa d = Documento();
    QImage img(378, 189, QImage::Format_RGB32); // 100 x 50 mm at 96 dpi
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::green);
    TabellaStampa t(1, 1);
    // Half a millimetre on either side stays free, so 40 mm are left for the picture. Its 100 mm
    // shrink by 0.4, and the height follows in proportion, 50 * 0.4 = 20 mm.
    t.impostaLarghezza(0, 41);
    t.cella(0, 0).immagine = img;
    t.cella(0, 0).allineamento_immagine = AllineamentoStampa::Centro;
    d.tabella(t);
    const ImmagineStampa* figura = nullptr;
    for (const auto& e : d.pagine()[0].elementi)
        if (const auto* i = std::get_if<ImmagineStampa>(&e))
            figura = i;
    ASSERT_NE(figura, nullptr);
    EXPECT_NEAR(figura->riquadro.width(), 40.0, 1e-6);
    EXPECT_NEAR(figura->riquadro.height(), 20.0, 1e-6);
    // The row takes the height of the reduced picture, not of the original: 10 mm of margin, 20 of
    // picture and 0.6 of inner space.
    EXPECT_NEAR(d.posizioneY(), 10.0 + 20.0 + 0.6, 1e-6);
}

TEST(StampaDisegno, RightAlignedTextEndsAtTheRightMargin)
{
    DocumentoStampa d = Documento();
    d.impostaAllineamento(AllineamentoStampa::Destra);
    d.paragrafo(QStringLiteral("TOTALE 1.234,56"));
    const QImage img = ImmagineDellaPagina(d.pagine()[0], 200);
    const auto [sinistra, destra] = ColonneScure(img);
    // From pixels back to millimetres: at 200 dpi there are 200 / 25.4 = 7.87 pixels to a
    // millimetre, so the right margin, at 200 mm, is near column 1575.
    const double mmDestra = destra / (200 / 25.4);
    const double mmSinistra = sinistra / (200 / 25.4);
    EXPECT_NEAR(mmDestra, 200.0, 0.8);
    // The ink is a little narrower than the measured width, which includes the space around the
    // outer characters; hence the tolerance of 1 mm on about 32.
    EXPECT_NEAR(mmDestra - mmSinistra, LarghezzaTestoMm(QStringLiteral("TOTALE 1.234,56"), d.carattere()), 1.0);
}

TEST(StampaPdf, TextOfThePdfReadsAsTheLinesWritten)
{
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("prova.pdf");
    DocumentoStampa d = Documento();
    // Lines chosen for what may get lost on the way to a PDF: letter groups that fonts join (ffi,
    // fl), the euro sign, and the runs of blanks that keep the columns aligned.
    const QStringList righe = {
        QStringLiteral("ffi fl Tot. 1.234,56 €"),
        QStringLiteral("Scadenza      Importo Causale                                  Scala Piano Interno  Rif."),
        QStringLiteral("31/01/2024      05,00 Rata 1 office affluent                   A     1     3        12"),
        QStringLiteral("TOTALE:     1.234.567,89"),
    };
    for (const QString& r : righe)
        d.paragrafo(r);
    d.nuovaPagina();
    d.paragrafo(QStringLiteral("Seconda pagina"));
    d.fineDocumento();
    ASSERT_TRUE(Scrivi_pdf(d, file));

    // Courier New 10 has 6 points to a character.
    const QStringList pagine = test::TestoPdf(file, 6).split(QLatin1Char('\f'));
    ASSERT_GE(pagine.size(), 2);
    EXPECT_EQ(test::RigheSenzaMargine(pagine[0]), righe);
    EXPECT_EQ(test::RigheSenzaMargine(pagine[1]), QStringList{QStringLiteral("Seconda pagina")});
}

TEST(StampaPdf, ProportionalFontsKeepTheirCharactersToo)
{
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("arial.pdf");
    DocumentoStampa d = Documento();
    // The font name is given in capitals on purpose: the text must come through with that spelling
    // too.
    d.impostaCarattere(QStringLiteral("ARIAL"));
    d.paragrafo(QStringLiteral("ffi fl Tot. 1.234,56 € office affluent"));
    d.impostaCarattere(QStringLiteral("Times New Roman"));
    d.impostaGrassetto(true);
    d.paragrafo(QStringLiteral("Efficienza: fiore, flusso, ffl"));
    d.fineDocumento();
    ASSERT_TRUE(Scrivi_pdf(d, file));
    // No character width is passed here, since the characters of these fonts have different
    // widths.
    const QStringList righe = test::TestoPdf(file).split(QLatin1Char('\n'));
    ASSERT_GE(righe.size(), 2);
    EXPECT_EQ(righe[0], QStringLiteral("ffi fl Tot. 1.234,56 € office affluent"));
    EXPECT_EQ(righe[1], QStringLiteral("Efficienza: fiore, flusso, ffl"));
}

TEST(StampaPdf, ExistingFileIsReplacedAndAFailureLeavesNoFile)
{
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("esistente.pdf");
    {
        // The inner block closes the file, so the old content is on disk before the PDF takes its
        // place.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    DocumentoStampa d = Documento();
    d.paragrafo(QStringLiteral("nuovo"));
    d.fineDocumento();
    ASSERT_TRUE(Scrivi_pdf(d, file));
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(letto.readAll().startsWith("%PDF"));

    QString errore;
    // The folder "manca" does not exist. Scrivi_pdf does not create it: it returns false and gives
    // the reason in errore.
    const QString mancante = QString::fromStdString(dir.path()) + QStringLiteral("manca/x.pdf");
    EXPECT_FALSE(Scrivi_pdf(d, mancante, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(mancante));
}

TEST(StampaStampante, DocumentWithoutPreviewGoesToTheDefaultPrinterWhenItEnds)
{
    test::StampeRegistrate stampe;
    DocumentoStampa d;
    d.impostaAnteprima(false);
    d.iniziaDocumento();
    d.paragrafo(QStringLiteral("diretta"));
    // Ending the paragraph sends nothing: the document goes to the printer as a whole, in
    // fineDocumento.
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_TRUE(d.fineDocumento());
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(stampe.ultima().stampante, QStringLiteral("Ufficio"));
    EXPECT_EQ(stampe.ultima().pagine[0].righe(), QStringList{QStringLiteral("diretta")});

    // The same object is used for a second document. With preview on, fineDocumento still returns
    // true, but the count stays at 1.
    d.impostaAnteprima(true);
    d.iniziaDocumento();
    EXPECT_TRUE(d.fineDocumento());
    EXPECT_EQ(stampe.conta(), 1);

    // From here the recorded printer reports failure, and fineDocumento must pass that on as its
    // result.
    stampe.riuscita(false);
    d.impostaAnteprima(false);
    d.iniziaDocumento();
    EXPECT_FALSE(d.fineDocumento());
}

TEST(StampaStampante, VirtualPrinterWritesTheFileItIsGiven)
{
    test::TempDir dir;
    // Replaces the list of printers for the whole program, so it is undone at the end. No ASSERT
    // stands in between: a failed check still reaches the reset.
    Imposta_stampanti_di_prova(QStringList{kStampantePdf});
    DocumentoStampa d = Documento();
    d.paragrafo(QStringLiteral("su file"));
    d.fineDocumento();
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("virtuale.pdf");
    // An empty printer name takes the default, here the one printer in the list. Without a file
    // name the print counts as cancelled, not as failed, and writes nothing.
    EXPECT_EQ(Stampa_documento(d, QString(), 1, QString()), EsitoStampa::Annullato);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Stampa_documento(d, QString(), 1, file), EsitoStampa::Stampato);
    EXPECT_TRUE(test::TestoPdf(file).startsWith(QStringLiteral("su file")));
    QString errore;
    // A printer that is not in the list is an error even though the file name is good; no other
    // printer takes its place.
    EXPECT_EQ(Stampa_documento(d, QStringLiteral("Inesistente"), 1, file, &errore), EsitoStampa::Fallito);
    EXPECT_FALSE(errore.isEmpty());
    Imposta_stampanti_di_prova(std::nullopt);
}

// A PDF whose write is cut short half-way (a full disk) leaves the earlier
// file as it was; printed on the virtual printer, the error names the file.
TEST(StampaPdf, AWriteCutShortLeavesTheEarlierFile)
{
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("vecchio.pdf");
    ASSERT_TRUE(test::CreaFileProva(file, QByteArrayLiteral("vecchio")));
    DocumentoStampa d = Documento();
    // Enough text to take the PDF past the 2000 bytes allowed below; the last check of the test
    // confirms that it does.
    for (int i = 0; i < 200; ++i)
        d.paragrafo(QStringLiteral("Riga %1 del rendiconto, con un testo abbastanza lungo").arg(i));
    d.fineDocumento();
    const QString efbig = TestoErroreSistema(EFBIG);
    Imposta_stampanti_di_prova(QStringList{kStampantePdf});
    QString errore;
    // The start values are the opposite of what is expected, so a call that did not set them would
    // make the checks fail.
    bool scritto = true;
    EsitoStampa esito = EsitoStampa::Stampato;
    QString errore_stampa;
    {
        // Lives just for this block. Past 2000 bytes a write fails with EFBIG; once the block ends
        // the limit is lifted, or the last Scrivi_pdf would fail too.
        test::LimiteFile limite(2000);
        ASSERT_TRUE(limite.ok());
        scritto = Scrivi_pdf(d, file, &errore);
        esito = Stampa_documento(d, kStampantePdf, 1, file, &errore_stampa);
    }
    Imposta_stampanti_di_prova(std::nullopt);
    EXPECT_FALSE(scritto);
    EXPECT_EQ(errore, efbig);
    EXPECT_EQ(esito, EsitoStampa::Fallito);
    // Scrivi_pdf gives the bare system text, while printing wraps it in a sentence with the path
    // written the way the platform does.
    EXPECT_EQ(errore_stampa, QStringLiteral("Il file ") + QDir::toNativeSeparators(file) +
                                 QStringLiteral(" non può essere creato: ") + efbig);
    EXPECT_EQ(test::LeggiFileProva(file), QByteArrayLiteral("vecchio"));
    // Hidden files are listed too, so a temporary file left behind by either attempt would show up
    // here.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vecchio.pdf")});
    // The failed attempts leave the document usable: the same one, on the same path, is now
    // written in full.
    ASSERT_TRUE(Scrivi_pdf(d, file));
    EXPECT_GT(test::LeggiFileProva(file).size(), 2000);
}

TEST(StampaRtf, ParagraphsOfARichText)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\lang1040\\f0\\fs20 "
        "Riunione \\b assemblea\\b0  alle 18\\par\r\n"
        "Citt\\'e0: {\\cf1 Torino}\\tab Totale 1.234,56 \\u8364?\\line\r\n"
        "Graffe \\{ e \\} e barra \\\\\\par\r\n"
        "\\par\r\n"
        "ultima}\r\n");
    // \line breaks like \par, a tab becomes three blanks, a lone \par gives an empty paragraph,
    // and "ultima" counts although no \par ends it.
    EXPECT_EQ(ParagrafiRtf(rtf), (QStringList{QStringLiteral("Riunione assemblea alle 18"),
                                              QStringLiteral("Città: Torino   Totale 1.234,56 €"),
                                              QStringLiteral("Graffe { e } e barra \\"), QString(),
                                              QStringLiteral("ultima")}));
    // A text that does not begin as RTF is taken as plain and split at its line ends.
    EXPECT_EQ(ParagrafiRtf(QStringLiteral("riga 1\r\nriga 2")),
              (QStringList{QStringLiteral("riga 1"), QStringLiteral("riga 2")}));

    DocumentoStampa d = Documento();
    d.testoRtf(QStringLiteral("{\\rtf1 uno\\par due\\par}"));
    // The \par that closes the text ends "due" and does not add a blank line after it.
    EXPECT_EQ(d.pagine()[0].righe(), (QStringList{QStringLiteral("uno"), QStringLiteral("due")}));
}
