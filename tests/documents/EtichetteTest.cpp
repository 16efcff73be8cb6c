// Address labels: the layout file, the checks before printing, the label
// texts, the laying of labels on sheets (on a recording surface), the print
// on a printer (a PDF file read back) and the window's sources and preview.
#include "FixtureCorrispondenza.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/Tastiera.h"

#include "documents/ETIC.h"
#include "documents/Etichette.h"
#include "units/SelezioneDestinatari.h"
#include "output/StampeRegistrate.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zp::test {
namespace {

// A word of a PDF page as pdftotext -bbox gives it, in points from the top
// left corner of the page.
struct ParolaEtichetta {
    // The text is as the tool's HTML gives it, without turning entities back, so the tests compare
    // words made of plain letters and digits.
    QString testo;
    QRectF riquadro;
    // Counted from 0: a word on the first page has 0.
    int pagina = 0;
};

// Runs pdftotext on the file and picks each word with its box out of the HTML it prints. If the
// tool cannot be started or the file is missing, the output holds no words and the list comes back
// empty, so a caller has to check that it got some before looping over them.
std::vector<ParolaEtichetta> Parole_pdf_etichette(const QString& file)
{
    QProcess p;
    // The last argument "-" sends the result to standard output, where it is read below, instead
    // of to a file beside the PDF.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pagina(QStringLiteral("<page "));
    static const QRegularExpression parola(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    std::vector<ParolaEtichetta> parole;
    // Starts at -1 so that the first page tag found before a word brings it to 0.
    int n = -1;
    qsizetype da = 0;
    for (;;) {
        const QRegularExpressionMatch m = parola.match(html, da);
        if (!m.hasMatch())
            break;
        // The page of a word is the number of page tags that open before it, less one. The count
        // restarts from the top of the HTML for each word: with tags at 100 and 900, a word at 950
        // passes both and gets page 1.
        n = -1;
        for (qsizetype i = html.indexOf(pagina); i >= 0 && i < m.capturedStart(); i = html.indexOf(pagina, i + 1))
            ++n;
        parole.push_back({m.captured(5),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          n});
        // The next search begins after this word; without moving on, the loop would find the same
        // word for ever.
        da = m.capturedEnd();
    }
    return parole;
}

// Sets up two people in one unit and two suppliers, and stands in for the printer dialog. A print
// asks the handler for a printer; the handler queues a file path in scelte, which the file dialog
// that follows takes as its answer, and notes the same path in stampe_pdf. Tests steer it with
// conferma and read stampanti_chieste to learn how far a print got.
class EtichetteTest : public FixtureCorrispondenza {
protected:
    void SetUp() override
    {
        FixtureCorrispondenza::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "");
        MettiUnita({"01001", "00001", "00002"});
        MettiFornitore(QStringLiteral("00001"), "Zeta Impianti");
        // Alfa Pulizie has no postal code, which shows in the third line of its label. It also
        // comes second by code and first by name, so a test can tell the two orders apart.
        MettiFornitore(QStringLiteral("00002"), "Alfa Pulizie", "");
        stampe_pdf.clear();
        // The printer dialog answers the virtual PDF printer, and the file
        // dialog that follows a new file.
        Imposta_dialogo_stampante_etichette([this](SceltaStampanteEtichette& s) {
            // Counted before conferma is looked at, so a declined dialog counts as asked too.
            ++stampanti_chieste;
            if (!conferma)
                return false;
            // Numbered from the prints accepted so far: etichette1.pdf, then etichette2.pdf, so a
            // later print in the same test does not overwrite an earlier one.
            const QString file = cartella_dati + QStringLiteral("etichette%1.pdf").arg(stampe_pdf.size() + 1);
            s.stampante = kStampantePdf;
            scelte.push_back(file);
            // Records that a path was offered, not that a file was written. A print refused after
            // the printer is chosen still leaves its path here, so tests check that the file
            // exists when it matters.
            stampe_pdf << file;
            return true;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this test object, so it must be taken away before the
        // object is destroyed.
        Imposta_dialogo_stampante_etichette(nullptr);
        FixtureCorrispondenza::TearDown();
    }

    static LayoutEtichette Layout(int colonne, int righe)
    {
        LayoutEtichette l;
        l.colonne = colonne;
        l.righe = righe;
        l.larghezza_mm = 70;
        l.altezza_mm = 37;
        l.margine_sn_mm = 0;
        l.margine_alto_mm = 4.5;
        l.righe_libere = {QStringLiteral("Riga 1"), QString(), QStringLiteral("Riga 3"), QString(), QString()};
        return l;
    }

    // The window shown and active, as the user finds it.
    static void Mostra(ETIC& w)
    {
        w.show();
        // Keyboard focus goes to the active window; the tests that type or check focusWidget()
        // depend on it.
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QApplication::processEvents();
    }

    // A field typed over as the user does: clicked, all selected, typed.
    static void Scrivi(QLineEdit* campo, const QString& testo)
    {
        // Goes through real key events, so what the field refuses while typing is refused here
        // too, which setText would skip. An empty testo types nothing and leaves the old text in
        // place, selected.
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, testo);
    }

    // A sheet of 3 columns and 8 rows of 70 x 37 mm labels typed in.
    static void ScriviFoglio(ETIC& w)
    {
        // Leaves the two margins, fields 5 and 6, as the window has them.
        Scrivi(w.Campo(1), QStringLiteral("3"));
        Scrivi(w.Campo(2), QStringLiteral("8"));
        Scrivi(w.Campo(3), QStringLiteral("70"));
        Scrivi(w.Campo(4), QStringLiteral("37"));
    }

    // A click on a tab of the window, as the user changes tab.
    static void ClicScheda(ETIC& w, int scheda)
    {
        QTabBar* barra = w.TabPro1()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(scheda).center());
        // An ASSERT leaves only this helper when it fails; the calling test goes on, with the
        // failure recorded.
        ASSERT_EQ(w.TabPro1()->currentIndex(), scheda);
    }

    // The layout typed field by field: columns, rows, label width and
    // height, left and top margin.
    static void ScriviMisure(ETIC& w, const std::array<const char*, 6>& misure)
    {
        // Fields are numbered from 1 and the array from 0, hence the two indexes.
        for (int i = 0; i < 6; ++i)
            Scrivi(w.Campo(i + 1), QString::fromUtf8(misure[static_cast<size_t>(i)]));
    }

    // The PDF paths handed out by the printer dialog, in order.
    QStringList stampe_pdf;
    // The answer of the printer dialog; false is a user who cancels.
    bool conferma = true;
    // How many times the printer dialog came up, whatever the answer.
    int stampanti_chieste = 0;
};

// A surface that counts what is laid on it, and gives up past the most a
// sheet may ever get: a layout laying more would never end.
class SuperficieContata : public FogliEtichette {
public:
    void Cella(int riga, int colonna, const QString& testo) override
    {
        // Throws on the call after the kMassimoEtichette-th, before that cell is stored, so an
        // endless layout becomes a test failure instead of a hang.
        if (++celle > kMassimoEtichette)
            throw std::runtime_error("more cells than any print lays");
        FogliEtichette::Cella(riga, colonna, testo);
    }
    // Counts calls to Cella. The recorded cells of a sheet are kept by row and column, so a cell
    // laid twice would show there once but counts twice here.
    qint64 celle = 0;
};

// Pins the file format byte by byte, then reads it back into an empty layout and into one already
// filled, to show that reading replaces earlier values.
TEST_F(EtichetteTest, TheLayoutFileHasTwentyLinesAndReadsBackTheSame)
{
    LayoutEtichette l = Layout(3, 8);
    l.tipo_foglio = 4;
    l.altezza_foglio_mm = 150;
    l.larghezza_mm = 63.5;
    l.carattere = {QStringLiteral("Arial"), 12, true, false, true, false};
    l.allineamento = 4;
    // Quotes, a comma, an accented letter and empty lines: the text has to survive a format that
    // writes it with no quoting or escaping.
    l.righe_libere = {QStringLiteral("Sig. \"Rossi\", Mario"), QString(), QStringLiteral("Via Po, 3"),
                      QStringLiteral("città"), QString()};
    const QByteArray testo = Testo_eti(l);
    const QList<QByteArray> righe = testo.split('\n');
    // Twenty lines, each closed by CR LF, give 21 pieces: the last is the empty one after the
    // final line feed.
    ASSERT_EQ(righe.size(), 21);
    EXPECT_TRUE(testo.endsWith("\r\n"));
    // Numbers after the first line carry a leading blank. Label sizes and margins are in tenths of
    // a millimetre (63.5 mm is 635, 4.5 mm is 45), while the custom sheet height is in whole
    // millimetres (150). The accented letter takes a single byte.
    const char* attese[] = {"4", " 150", " 3", " 8", " 635", " 370", " 0", " 45", "Arial", " 12", "True", "False",
                            "True", "False", " 4", "Sig. \"Rossi\", Mario", "", "Via Po, 3", "citt\xE0", ""};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(righe[i], QByteArray(attese[i]) + "\r") << i + 1;
    LayoutEtichette letto;
    ASSERT_TRUE(Applica_eti(testo, letto));
    EXPECT_EQ(letto, l);

    // The fixed A4 sheet: line 1 chooses it and clears the custom height.
    LayoutEtichette a4 = Layout(2, 7);
    // Starts as the custom sheet of 150 mm, so the kind 1 and height 0 expected below can come
    // only from the reading.
    LayoutEtichette da_a4 = l;
    ASSERT_TRUE(Applica_eti(Testo_eti(a4), da_a4));
    EXPECT_EQ(da_a4.tipo_foglio, 1);
    EXPECT_EQ(da_a4.altezza_foglio_mm, 0);
    EXPECT_EQ(Testo_eti(a4).split('\n')[1], QByteArray(" 0\r"));
}

// Lines are applied as they are read, with no rollback: a failure returns false but leaves the
// earlier lines in the layout. Two bad lines do not stop the reading, the sheet kind and the
// custom height.
TEST_F(EtichetteTest, ReadingStopsAtTheFirstBadLineKeepingTheLinesBefore)
{
    const LayoutEtichette base = Layout(3, 8);
    struct Caso {
        int riga;          // the line replaced (1 to 20), 0: the file cut after 12 lines
        const char* testo;
        bool riuscita;
        int tipo;          // the sheet kind after reading
        int colonne;       // applied when the failure comes after line 3
    } casi[] = {
        {1, "7", true, 2, 3},      // no sheet kind: the option stays as it was
        {3, "tre", false, 1, 9},   // the columns cannot be read: nothing after them
        {11, "forse", false, 1, 3},
        {15, " 9", false, 1, 3},
        {2, "abc", true, 1, 3},    // the custom height is 0 when no number starts the line
        {0, "", false, 1, 3},
    };
    for (const Caso& c : casi) {
        QList<QByteArray> righe = Testo_eti(base).split('\n');
        // Drops the empty piece after the last line feed; the join below puts that line feed back.
        righe.removeLast();
        if (c.riga > 0)
            righe[c.riga - 1] = QByteArray(c.testo) + "\r";
        else
            righe = righe.mid(0, 12);
        QByteArray testo = righe.join('\n') + "\n";
        // Starts with values that the file does not hold (kind 2, 9 columns, height 5), so a field
        // left alone can be told from one that was read.
        LayoutEtichette l;
        l.tipo_foglio = 2;
        l.colonne = 9;
        l.altezza_foglio_mm = 5;
        EXPECT_EQ(Applica_eti(testo, l), c.riuscita) << c.riga;
        EXPECT_EQ(l.tipo_foglio, c.riga == 1 ? 2 : 1) << c.riga;
        EXPECT_EQ(l.colonne, c.colonne) << c.riga;
        if (c.riga == 1)
            EXPECT_EQ(l.altezza_foglio_mm, 0);
    }
}

// First saves into a missing folder and expects a message and no file, then saves for good and
// opens the result in a second window, comparing the layouts of both.
TEST_F(EtichetteTest, SavingReportsAFailureAndLeavesNoHalfWrittenFile)
{
    MessaggiRegistrati m;
    // A folder that is not there: the file cannot be created.
    const QString cartella = cartella_dati + QStringLiteral("manca/");
    ETIC w;
    MostraPerClic(&w);
    // Queued before the click, because the save dialog takes its answer from scelte as soon as it
    // opens.
    scelte.push_back(cartella + QStringLiteral("foglio.eti"));
    Clicca(w.Command2());
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("foglio.eti")));
    ASSERT_FALSE(m.vuoto());
    EXPECT_TRUE(m.ultimo().testo.startsWith(QStringLiteral("Impossibile salvare")));
    EXPECT_EQ(dialoghi.back().titolo, QStringLiteral("Salva"));
    EXPECT_EQ(dialoghi.back().flag, 2054);

    // Saved and opened again in a fresh window.
    w.Campo(1)->setText(QStringLiteral("3"));
    w.Campo(3)->setText(QStringLiteral("63,5"));
    // The custom sheet is chosen before its height is filled in: text25 is disabled while the
    // default sheet kind is selected.
    Clicca(w.Option11());
    w.text25()->setText(QStringLiteral("150"));
    w.testo(2)->setText(QStringLiteral("a, \"b\""));
    scelte.push_back(cartella_dati + QStringLiteral("foglio.eti"));
    Clicca(w.Command2());
    // A new window still has its default values, so the equal layouts below come from the file and
    // not from what was typed in the first window.
    ETIC altra;
    MostraPerClic(&altra);
    scelte.push_back(cartella_dati + QStringLiteral("foglio.eti"));
    Clicca(altra.Command3());
    EXPECT_TRUE(altra.Option11()->isChecked());
    EXPECT_TRUE(altra.text25()->isEnabled());
    EXPECT_EQ(altra.Layout(), w.Layout());
    EXPECT_EQ(altra.Label2()->text(), QStringLiteral("Courier New  10"));
}

// The rows of the table fix the order of the checks. A number of 0 ends the print silently even
// with no columns and rows; then come the custom height, the columns and the rows. Row two lacks
// height, columns and rows, yet one message appears, the one for the height.
TEST_F(EtichetteTest, TheChecksBeforePrintingStopAtTheFirstFailure)
{
    struct Caso {
        int tipo;
        double altezza;
        int colonne, righe, numero;
        const char* messaggio; // nullptr: no message
        bool stampa;
    } casi[] = {
        {1, 0, 0, 0, 0, nullptr, false},
        {4, 0, 0, 0, 5, "Non è stato inserita l'altezza del foglio personalizzato", false},
        {1, 0, 0, 8, 5, "Non è stato inserito il numero di colonne", false},
        {4, 150, 3, 0, 5, "Non è stato inserito il numero di righe", false},
        {4, 150, 3, 8, 5, nullptr, true},
    };
    for (const Caso& c : casi) {
        MessaggiRegistrati m;
        // Layout() gives valid label sizes and margins, so just the values of the table can fail.
        LayoutEtichette l = Layout(c.colonne, c.righe);
        l.tipo_foglio = c.tipo;
        l.altezza_foglio_mm = c.altezza;
        EXPECT_EQ(Verifica_stampa_etichette(l, c.numero), c.stampa);
        if (c.messaggio) {
            ASSERT_EQ(m.conta(), 1);
            EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QString()}));
            EXPECT_GE(m.beep(), 1);
        } else {
            EXPECT_TRUE(m.vuoto());
        }
    }
}

// Checks how labels are shared out among sheets, then the exact order of the calls made on the
// surface, then the height of the fixed sheets.
TEST_F(EtichetteTest, LabelsFillEachSheetRowByRowWithoutAnEmptyLastSheet)
{
    // A full sheet must not open another: 24 labels on 3 x 8 give one sheet, 25 give two, the
    // second with a single label. The last row, 21605 labels, also shows that the laying itself
    // sets no maximum; the limit of a print is checked elsewhere.
    struct Caso {
        int colonne, righe, etichette;
        std::vector<int> per_foglio;
    } casi[] = {
        {3, 8, 24, {24}},
        {3, 8, 25, {24, 1}},
        {10, 15, 150, {150}},
        {10, 15, 151, {150, 1}},
        {2, 2, 0, {}},
        // No fixed limit on the number of labels.
        {3, 8, 24 * 900 + 5, std::vector<int>(900, 24)},
    };
    // Adds the remainder: 900 full sheets of 24 and one of 5 make the 21605 labels.
    casi[5].per_foglio.push_back(5);
    for (const Caso& c : casi) {
        QStringList testi;
        for (int i = 1; i <= c.etichette; ++i)
            testi << QStringLiteral("E%1").arg(i);
        FogliEtichette f;
        Disponi_etichette(f, Layout(c.colonne, c.righe), testi);
        ASSERT_EQ(f.fogli.size(), c.per_foglio.size()) << c.etichette;
        for (size_t k = 0; k < f.fogli.size(); ++k)
            EXPECT_EQ(static_cast<int>(f.fogli[k].celle.size()), c.per_foglio[k]);
        // A new page is asked for between sheets, so there is one call fewer than sheets; max
        // keeps the expected count at 0 when there are no labels.
        EXPECT_EQ(f.chiamate.count(QStringLiteral("nuova pagina")), std::max<int>(0, int(c.per_foglio.size()) - 1));
        // The document is closed even when there is nothing to lay.
        EXPECT_EQ(f.chiamate.last(), QStringLiteral("fine documento"));
        if (c.etichette > 0) {
            // Left to right, then top to bottom.
            EXPECT_EQ(f.fogli[0].celle.at({1, 2}), QStringLiteral("E2"));
            // With 3 columns, row 2 starts with E4; with 10, with E11.
            EXPECT_EQ(f.fogli[0].celle.at({2, 1}), QStringLiteral("E%1").arg(c.colonne + 1));
            EXPECT_EQ(f.fogli.back().celle.begin()->first, (std::pair<int, int>{1, 1}));
        }
    }

    // The settings in order: font, sheet (the paper code first for a custom
    // height), margins in twips at 56.7 a millimetre, then the table.
    LayoutEtichette l = Layout(2, 7);
    l.tipo_foglio = 4;
    l.altezza_foglio_mm = 150;
    FogliEtichette f;
    Disponi_etichette(f, l, {QStringLiteral("x")});
    // Worked out from 56.7: 150 mm is 8505, 4.5 mm is 255.15, 70 mm is 3969 and 37 mm is 2097.9.
    // The table is given as rows by columns (7x2), and the final 6 is the default alignment.
    EXPECT_EQ(f.chiamate.mid(0, 7),
              (QStringList{"carattere Courier New  10", "carta 256", "altezza 8505.0000", "margini 0 0 255.15 0",
                           "inizio documento", "inizio tabella", "tabella 7x2 3969.0000 2097.9000 6"}));
    struct Foglio {
        int tipo;
        double twips;
    } fogli[] = {{1, 16839.9}, {2, 15840}, {3, 17280}};
    // The layout still carries the custom height of 150 from above, so this also shows that the
    // fixed kinds ignore it. Kind 1 is 297 mm at 56.7; 15840 and 17280 twips are 11 and 12 inches
    // at 1440 an inch.
    for (const Foglio& s : fogli) {
        l.tipo_foglio = s.tipo;
        EXPECT_DOUBLE_EQ(Altezza_foglio_twips(l), s.twips);
        EXPECT_EQ(Codice_carta(l), 0);
    }
}

TEST_F(EtichetteTest, NameLabelsComeInTheListOrderWithTheirCopies)
{
    MessaggiRegistrati m;
    // The codes are passed in reverse, so the result has to follow the list and not the archive.
    // Copies of one name stay together: positions 0 to 2 are Bianchi, 3 to 5 Rossi.
    const QStringList t = Etichette_nominativi({QStringLiteral("00002"), QStringLiteral("00001")}, 3);
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[0], QStringLiteral("Bianchi Anna\rVia Po 3\r10123 Torino TO"));
    EXPECT_EQ(t[3], QStringLiteral("Rossi Mario\rVia Po 3\r10123 Torino TO"));
    EXPECT_TRUE(m.vuoto());
    // A supplier with an empty postal code: the third line starts with a blank.
    const QStringList f = Etichette_fornitori({QStringLiteral("00002"), QStringLiteral("00009")}, 1);
    // Code 00009 was never added: an unknown supplier is left out with no message, unlike the
    // deleted person below, who does raise one.
    EXPECT_EQ(f, QStringList{QStringLiteral("Alfa Pulizie\rCorso Italia 5\r Milano MI")});
    EXPECT_TRUE(m.vuoto());
    // A person deleted from pp: the archive error, no label, the others printed.
    TogliPersona(QStringLiteral("00002"));
    EXPECT_EQ(Etichette_nominativi({QStringLiteral("00002"), QStringLiteral("00001")}, 1).size(), 1);
    EXPECT_FALSE(m.vuoto());
    // Five lines joined by four carriage returns. Empty lines are kept, so Riga 3 stays on the
    // third line of the label.
    EXPECT_EQ(Etichetta_libera(Layout(1, 1)), QStringLiteral("Riga 1\r\rRiga 3\r\r"));
}

// Prints from each of the three sources in one window and reads the PDFs back, so the steps depend
// on each other: later ones count on the sheet set at the start and on the number of files already
// printed.
TEST_F(EtichetteTest, ThePrinterReceivesOneSheetAPageWithTheLabelTexts)
{
    MessaggiRegistrati m;
    ETIC w;
    MostraPerClic(&w);
    w.Campo(1)->setText(QStringLiteral("3"));
    w.Campo(2)->setText(QStringLiteral("8"));
    w.Campo(3)->setText(QStringLiteral("70"));
    w.Campo(4)->setText(QStringLiteral("37"));
    w.testo(1)->setText(QStringLiteral("Assemblea"));
    w.text7()->setText(QStringLiteral("25"));
    Clicca(w.Command4());
    ASSERT_EQ(stampe_pdf.size(), 1);
    // 25 labels on sheets of 24 need a second page for the last one.
    EXPECT_EQ(Pagine_pdf(stampe_pdf[0]), 2);
    EXPECT_EQ(TestoPdf(stampe_pdf[0]).count(QStringLiteral("Assemblea")), 25);

    // The owners and tenants: the ticked lines of the list on screen.
    Clicca(w.Option2());
    // Changing the source puts the number back to 1, so a test must set the number after choosing
    // the source.
    EXPECT_EQ(w.text7()->text(), QStringLiteral("1"));
    // With names as the source the free lines are locked but keep their text, ready for the return
    // to free text.
    EXPECT_FALSE(w.testo(1)->isEnabled());
    EXPECT_EQ(w.testo(1)->text(), QStringLiteral("Assemblea"));
    EXPECT_TRUE(w.TabPro1()->isTabEnabled(1));
    w.text7()->setText(QStringLiteral("2"));
    // Sorts the list on screen; the order is then checked in the PDF, where Bianchi has to come
    // before Rossi.
    w.Selezione()->Ordina_per_nome();
    Clicca(w.Command4());
    ASSERT_EQ(stampe_pdf.size(), 2);
    const QString testo = TestoPdf(stampe_pdf[1]);
    EXPECT_EQ(Pagine_pdf(stampe_pdf[1]), 1);
    EXPECT_EQ(testo.count(QStringLiteral("Rossi Mario")), 2);
    EXPECT_LT(testo.indexOf(QStringLiteral("Bianchi Anna")), testo.indexOf(QStringLiteral("Rossi Mario")));

    // The suppliers: an unticked line gets no label.
    Clicca(w.option12());
    EXPECT_EQ(w.Selezione()->Intestazione()->text(), QStringLiteral("  Fornitore"));
    ASSERT_EQ(w.List3()->count(), 2);
    EXPECT_TRUE(w.List3()->item(0)->text().startsWith(QStringLiteral("Alfa Pulizie")));
    // Each line of the list ends with the five digits of the code, which here tells that the first
    // line is supplier 00002.
    EXPECT_EQ(w.List3()->item(0)->text().right(5), QStringLiteral("00002"));
    // Takes out Zeta Impianti, the second line when sorted by name.
    w.List3()->item(1)->setCheckState(Qt::Unchecked);
    w.text7()->setText(QStringLiteral("1"));
    Clicca(w.Command4());
    ASSERT_EQ(stampe_pdf.size(), 3);
    EXPECT_TRUE(TestoPdf(stampe_pdf[2]).contains(QStringLiteral("Alfa Pulizie")));
    EXPECT_FALSE(TestoPdf(stampe_pdf[2]).contains(QStringLiteral("Zeta Impianti")));

    // The printer dialog declined: nothing printed, no message.
    conferma = false;
    Clicca(w.Command4());
    // Still three, because a declined dialog returns before it notes a path.
    EXPECT_EQ(stampe_pdf.size(), 3);
    EXPECT_TRUE(m.vuoto());

    // Back to free text: the lines are editable again, the names tab closed.
    Clicca(w.Option1());
    EXPECT_TRUE(w.testo(1)->isEnabled());
    EXPECT_FALSE(w.TabPro1()->isTabEnabled(1));
}

TEST_F(EtichetteTest, APrintOfMoreThan20000LabelsIsRefusedBeforeThePrinterIsAsked)
{
    // The limit is on labels, not on the number typed: with two names ticked, 10001 gives 20002
    // and is refused, while 10000 gives exactly 20000 and passes. Whether the printer dialog came
    // up tells the two outcomes apart.
    ETIC w;
    Mostra(w);
    ScriviFoglio(w);
    conferma = false; // a print allowed stops at the printer
    // "Condomini" lists Rossi and Bianchi, both ticked: the number is per name.
    struct Caso {
        const char* numero;
        bool condomini;
        qint64 etichette; // 0: allowed
    } casi[] = {
        {"100000000", false, 100000000}, {"20001", false, 20001}, {"20000", false, 0},
        {"10001", true, 20002},          {"10000", true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        QRadioButton* fonte = c.condomini ? w.Option2() : w.Option1();
        // Clicks near the left edge, where the round button is drawn, since the middle of a wide
        // widget can fall outside the part that reacts. The source comes before the number,
        // because choosing another source resets the number.
        QTest::mouseClick(fonte, Qt::LeftButton, {}, QPoint(6, fonte->height() / 2));
        ASSERT_TRUE(fonte->isChecked());
        Scrivi(w.text7(), QLatin1String(c.numero));
        // A new recorder for each row, so messages from an earlier row are not counted.
        MessaggiRegistrati m;
        const int prima = stampanti_chieste;
        QTest::mouseClick(w.Command4(), Qt::LeftButton);
        if (c.etichette > 0) {
            EXPECT_EQ(m.testi(), QStringList{QStringLiteral("Le etichette da stampare sono %1: se ne possono "
                                                            "stampare al massimo 20000 per volta.")
                                                 .arg(c.etichette)});
            EXPECT_EQ(stampanti_chieste, prima);
        } else {
            EXPECT_TRUE(m.vuoto());
            EXPECT_EQ(stampanti_chieste, prima + 1);
        }
    }
    // No path was noted in any row, because conferma is false throughout.
    EXPECT_TRUE(stampe_pdf.isEmpty());
}

// Checks the window's starting state first, then that the preview uses the free lines even while
// the owners and tenants are the chosen source.
TEST_F(EtichetteTest, ThePreviewShowsTheFreeLinesInEveryCellWhateverTheSource)
{
    MessaggiRegistrati m;
    ETIC w;
    MostraPerClic(&w);
    EXPECT_TRUE(w.Option8()->isChecked());
    EXPECT_FALSE(w.text25()->isEnabled());
    EXPECT_EQ(w.Combo1()->count(), 9);
    EXPECT_EQ(w.Combo1()->currentText(), QStringLiteral("centrato a sinistra"));
    EXPECT_TRUE(w.Option6()->isChecked());
    EXPECT_FALSE(w.Option7()->isEnabled());
    EXPECT_FALSE(w.TabPro1()->isTabEnabled(1));
    w.Campo(1)->setText(QStringLiteral("2"));
    w.Campo(2)->setText(QStringLiteral("3"));
    w.testo(1)->setText(QStringLiteral("Libera"));
    Clicca(w.Option2());
    // Going to the third tab is what draws the preview; the sheet is read after that.
    w.TabPro1()->setCurrentIndex(2);
    const FogliEtichette& f = w.Fogli_anteprima();
    ASSERT_EQ(f.fogli.size(), 1u);
    // 2 columns by 3 rows. Cells are laid although no label size was entered.
    EXPECT_EQ(f.fogli[0].celle.size(), 6u);
    for (const auto& [cella, testo] : f.fogli[0].celle)
        EXPECT_EQ(testo, QStringLiteral("Libera\r\r\r\r"));
    EXPECT_FALSE(w.VSPrinter1()->pixmap().isNull());
}

// Prints one row of labels side by side, reads where each word landed and assigns it to a label by
// position. A word reaching into the neighbouring label fails the check on its left or right edge;
// text lost in the breaking fails the comparison at the end.
TEST_F(EtichetteTest, ANameLongerThanItsLabelIsBrokenWithinTheLabelAndNeverReachesTheNext)
{
    ETIC w;
    Mostra(w);
    const QString lungo = QStringLiteral("Amministrazione Immobiliare Lunghissima Srl");
    struct Caso {
        const char* nome;
        const char* colonne;
        const char* larghezza; // mm
        const char* altezza;   // mm
        bool a_destra;         // "centrato a destra", else "centrato a sinistra"
        bool intero;           // the whole name fits in the label's height
    } casi[] = {
        {"Amministrazione Immobiliare Lunghissima Srl", "2", "80", "37", false, true},
        {"Amministrazione Immobiliare Lunghissima Srl", "3", "40", "37", true, true},
        {"Amministrazione Immobiliare Lunghissima Srl", "7", "20", "37", false, true}, // words broken
        {"Amministrazione Immobiliare Lunghissima Srl", "3", "40", "5", false, false}, // one line high
        {"Rossi Mario", "3", "40", "37", false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.larghezza) + " x " + c.altezza + " mm, " + c.nome);
        Scrivi(w.Campo(1), QLatin1String(c.colonne));
        Scrivi(w.Campo(2), QStringLiteral("2"));
        Scrivi(w.Campo(3), QLatin1String(c.larghezza));
        Scrivi(w.Campo(4), QLatin1String(c.altezza));
        Scrivi(w.Campo(5), QStringLiteral("10"));
        Scrivi(w.Campo(6), QStringLiteral("10"));
        // The alignment is picked by keyboard: End goes to the last entry, "centrato a destra";
        // Home and six steps down reach entry 6 counted from 0, "centrato a sinistra". The
        // assertion after it catches a change in the order of the list.
        w.Combo1()->setFocus();
        QTest::keyClick(w.Combo1(), c.a_destra ? Qt::Key_End : Qt::Key_Home);
        for (int i = 0; i < (c.a_destra ? 0 : 6); ++i)
            QTest::keyClick(w.Combo1(), Qt::Key_Down);
        ASSERT_EQ(w.Combo1()->currentText(),
                  c.a_destra ? QStringLiteral("centrato a destra") : QStringLiteral("centrato a sinistra"));
        Scrivi(w.testo(1), QLatin1String(c.nome));
        Scrivi(w.testo(2), QStringLiteral("Via Roma 1"));
        Scrivi(w.text7(), c.colonne); // one row of labels, side by side
        const qsizetype prima = stampe_pdf.size();
        QTest::mouseClick(w.Command4(), Qt::LeftButton);
        ASSERT_EQ(stampe_pdf.size(), prima + 1);

        // Points in a millimetre, the unit of the boxes read from the PDF: a 40 mm label is about
        // 113.4 points wide and the 10 mm margin about 28.3.
        const double pt = 72.0 / 25.4;
        const double larghezza = QByteArray(c.larghezza).toDouble() * pt;
        const double altezza = QByteArray(c.altezza).toDouble() * pt;
        const double sinistra = 10 * pt;
        const double alto = 10 * pt;
        const int colonne = QByteArray(c.colonne).toInt();
        const std::vector<ParolaEtichetta> parole = Parole_pdf_etichette(stampe_pdf.back());
        ASSERT_FALSE(parole.empty());
        std::vector<QString> per_etichetta(static_cast<size_t>(colonne));
        for (const ParolaEtichetta& p : parole) {
            SCOPED_TRACE(p.testo.toStdString());
            EXPECT_EQ(p.pagina, 0);
            // The label is found from the middle of the word. With 40 mm labels, a middle at 150
            // points gives (150 - 28.3) / 113.4 = 1.07, hence column 1, the second label.
            const int colonna = static_cast<int>(std::floor((p.riquadro.center().x() - sinistra) / larghezza));
            // These two checks must stop the test, since the column is used as an index into
            // per_etichetta.
            ASSERT_GE(colonna, 0);
            ASSERT_LT(colonna, colonne);
            const QRectF etichetta(sinistra + colonna * larghezza, alto, larghezza, altezza);
            // Half a point of tolerance on the sides. Vertically the middle of the word is
            // checked, not its whole box.
            EXPECT_GE(p.riquadro.left(), etichetta.left() - 0.5);
            EXPECT_LE(p.riquadro.right(), etichetta.right() + 0.5);
            EXPECT_GE(p.riquadro.center().y(), etichetta.top());
            EXPECT_LE(p.riquadro.center().y(), etichetta.bottom());
            // Pieces are joined without blanks in the order they are read, so a name broken over
            // lines, or inside a word, makes up the same string as the unbroken name with its
            // blanks removed.
            per_etichetta[static_cast<size_t>(colonna)] += p.testo;
        }
        QString nome = QLatin1String(c.nome);
        nome.remove(QLatin1Char(' '));
        for (const QString& testo : per_etichetta) {
            // When the label is one line high the rest of the name is cut off, so there the test
            // asks just for the first word.
            if (c.intero)
                EXPECT_EQ(testo, nome + QStringLiteral("ViaRoma1"));
            else
                EXPECT_TRUE(testo.startsWith(QStringLiteral("Amministrazione"))) << testo.toStdString();
        }
        if (QLatin1String(c.nome) == QLatin1String("Rossi Mario")) {
            // A short name is drawn as always: on one line, from the label's left edge.
            const QString righe = TestoPdf(stampe_pdf.back());
            EXPECT_EQ(righe.count(QStringLiteral("Rossi Mario")), colonne);
            // The first word read belongs to the first label, whose left edge is the left margin.
            EXPECT_NEAR(parole.front().riquadro.left(), sinistra, 0.5);
        }
    }
}

TEST_F(EtichetteTest, NoNameTickedSendsNoBlankSheetToThePrinter)
{
    MessaggiRegistrati m;
    ETIC w;
    Mostra(w);
    ScriviFoglio(w);
    QTest::mouseClick(w.option12(), Qt::LeftButton, {}, QPoint(6, w.option12()->height() / 2));
    ASSERT_TRUE(w.option12()->isChecked());
    // The list sits on the second tab, which has to be in front for it to take focus and keys.
    w.TabPro1()->setCurrentIndex(1);
    ASSERT_EQ(w.List3()->count(), 2);
    // Both suppliers unticked with the space bar.
    w.List3()->setFocus();
    for (int riga = 0; riga < 2; ++riga) {
        w.List3()->setCurrentRow(riga);
        QTest::keyClick(w.List3(), Qt::Key_Space);
        EXPECT_EQ(w.List3()->item(riga)->checkState(), Qt::Unchecked);
    }
    QTest::mouseClick(w.Command4(), Qt::LeftButton);
    // The printer is still asked for once and a path is chosen; what must not happen is a file
    // being written at that path.
    EXPECT_EQ(stampanti_chieste, 1);
    ASSERT_EQ(stampe_pdf.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(stampe_pdf[0]));
    EXPECT_TRUE(m.vuoto());
}

// Fills the fields by keyboard or by paste and checks what is left, then reads the whole layout.
// The rows run in order on the same window: the refused paste leaves the 123 typed by the row
// before it, and the final layout is made of the last text of each field.
TEST_F(EtichetteTest, TheLayoutFieldsTakeOnlyCountsAndMeasuresAsTheyAreTyped)
{
    MessaggiRegistrati m;
    ETIC w;
    Mostra(w);
    // Refused keys are dropped one by one and later ones still count. In "1234567,891" the digits
    // after 123 fall away, the comma is taken, then two decimals fit: 123,89. In a count the comma
    // falls away as well. The literal with \x01 is split in two because the 5 would otherwise be
    // read as part of the escape.
    struct Caso {
        int campo;          // text1 .. text6
        const char* scritto;
        bool incollato;
        const char* resta;  // the field's text after it
    } casi[] = {
        {1, "123456789", false, "123"},   // three digits at most
        {1, "123456789", true, "123"},    // a paste that does not fit is refused whole
        {2, "12345,678", false, "123"},   // a count takes no comma
        {3, "1234567,891", false, "123,89"},
        {4, "-5", false, "5"},            // no measure is negative
        {5, "7.5", false, "7.5"},
        {6, "abc", false, ""},
        {3, "63\x01" "5", false, "63,5"}, // the keypad's decimal key types the comma
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string("text") + std::to_string(c.campo) + " " + c.scritto);
        QLineEdit* campo = w.Campo(c.campo);
        QTest::mouseClick(campo, Qt::LeftButton);
        if (c.incollato) {
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            Incolla(campo, QString::fromUtf8(c.scritto));
        } else {
            Riscrivi(campo, QString::fromUtf8(c.scritto));
        }
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.resta));
    }
    // Left with Tab, every text stands as typed.
    QTest::keyClick(w.Campo(3), Qt::Key_Tab);
    EXPECT_TRUE(m.vuoto()) << m.testi().join(QLatin1Char('|')).toStdString();
    // Comma and point both work as the decimal sign (63,5 and 7.5), and the empty sixth field
    // counts as 0.
    const LayoutEtichette l = w.Layout();
    EXPECT_EQ(l.colonne, 123);
    EXPECT_EQ(l.righe, 123);
    EXPECT_DOUBLE_EQ(l.larghezza_mm, 63.5);
    EXPECT_DOUBLE_EQ(l.altezza_mm, 5);
    EXPECT_DOUBLE_EQ(l.margine_sn_mm, 7.5);
    EXPECT_DOUBLE_EQ(l.margine_alto_mm, 0);
}

// Types each layout, looks at the preview, then prints. Height limits are checked before the
// printer is asked, because the sheet height comes from the layout; width limits come after,
// because they depend on the sheet of the printer chosen. That is why the rows about columns and
// the left margin have stampante true.
TEST_F(EtichetteTest, NoLayoutTypedFreezesThePreviewAndOneNoSheetHoldsIsRefusedNamingItsField)
{
    ETIC w;
    Mostra(w);
    Scrivi(w.testo(1), QStringLiteral("Riga 1"));
    Scrivi(w.text7(), QStringLiteral("30"));
    // The preview counts the cells that start on the sheet. First row: fields end up as 123 x 123
    // labels of 123,89 x 5 mm; columns start at 7.5 and 131.39 mm and the next would be past 210,
    // so 2; rows start every 5 mm within 297, so 60. With no width all 999 columns start at the
    // same point, and 37 mm rows give 9 starts.
    struct Caso {
        const char* nome;
        const char* foglio;              // the custom sheet's height, nullptr: A4
        std::array<const char*, 6> misure;
        qint64 anteprima;                // the cells of the preview
        const char* messaggio;           // nullptr: printed
        int campo;                       // the field given the focus (text1 .. text6, 25)
        bool stampante;                  // the printer was asked first
    } casi[] = {
        {"the slip of the keyboard", nullptr, {"123456789", "12345,678", "1234567,891", "-5", "7.5", "abc"}, 2 * 60,
         "Nel foglio alto 297 mm entrano al massimo 60 righe di etichette alte 5 mm sotto il margine alto di 0 mm: "
         "ridurre il numero di righe, l'altezza delle etichette o il margine alto",
         2, false},
        {"a sane sheet, its last row cut at the foot", nullptr, {"3", "8", "70", "37", "0", "4,5"}, 24, nullptr, 0, true},
        {"the largest grid of the smallest labels", nullptr, {"999", "999", "0,01", "0,01", "0", "0"}, kMassimoEtichette,
         nullptr, 0, true},
        {"labels of no width", nullptr, {"999", "999", "0", "37", "0", "0"}, 999 * 9,
         "Non è stata inserita la larghezza delle etichette", 3, false},
        {"labels of no height", nullptr, {"3", "8", "70", "0", "0", "0"}, 24,
         "Non è stata inserita l'altezza delle etichette", 4, false},
        {"a top margin past the sheet", nullptr, {"3", "8", "70", "37", "0", "999,99"}, 0,
         "Il margine alto deve essere minore dell'altezza del foglio (297 mm)", 6, false},
        {"a custom sheet lower than a label", "10", {"3", "8", "70", "37", "0", "0"}, 3,
         "Nel foglio alto 10 mm entra al massimo 1 riga di etichette alte 37 mm sotto il margine alto di 0 mm: "
         "ridurre il numero di righe, l'altezza delle etichette o il margine alto",
         2, false},
        {"a column past the printer's sheet", nullptr, {"4", "8", "70", "37", "0", "0"}, 24,
         "Nel foglio largo 210 mm entrano al massimo 3 colonne di etichette larghe 70 mm dopo il margine sinistro "
         "di 0 mm: ridurre il numero di colonne, la larghezza delle etichette o il margine sinistro",
         1, true},
        {"a left margin past the printer's sheet", nullptr, {"3", "8", "70", "37", "999,99", "0"}, 0,
         "Il margine sinistro deve essere minore della larghezza del foglio (210 mm)", 5, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The measures are on the first tab, and the row before may have ended on the preview.
        ClicScheda(w, 0);
        if (c.foglio) {
            Clicca(w.Option11());
            Scrivi(w.text25(), QLatin1String(c.foglio));
        } else {
            Clicca(w.Option8());
        }
        ScriviMisure(w, c.misure);
        // The preview: the cells the sheet shows, at most what a print lays.
        ClicScheda(w, 2);
        const FogliEtichette& f = w.Fogli_anteprima();
        ASSERT_EQ(f.fogli.size(), 1u);
        EXPECT_EQ(static_cast<qint64>(f.fogli[0].celle.size()), c.anteprima);
        EXPECT_FALSE(w.VSPrinter1()->pixmap().isNull());
        // Tied to the row by the start of its name: if the name in the table changes, these checks
        // are skipped without a failure.
        if (QByteArray(c.nome).startsWith("a sane sheet")) {
            // A sheet that holds its grid is laid as it always was: every
            // cell of the grid, the last row too, whose foot the sheet cuts.
            EXPECT_EQ(f.chiamate, (QStringList{"carattere Courier New  10", "altezza 16839.9000", "margini 0 0 255.15 0",
                                               "inizio documento", "inizio tabella",
                                               "tabella 8x3 3969.0000 2097.9000 6", "fine tabella", "fine documento"}));
            // Row 8 starts at 4.5 + 7 x 37 = 263.5 mm, on the 297 mm sheet, though it would end at
            // 300.5. A row counts if it starts on the sheet.
            EXPECT_EQ(f.fogli[0].celle.rbegin()->first, (std::pair<int, int>{8, 3}));
        }

        MessaggiRegistrati m;
        const int chieste = stampanti_chieste;
        const qsizetype stampe = stampe_pdf.size();
        Clicca(w.Command4());
        EXPECT_EQ(stampanti_chieste, chieste + (c.stampante ? 1 : 0));
        if (c.messaggio == nullptr) {
            EXPECT_TRUE(m.vuoto()) << m.testi().join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(stampe_pdf.size(), stampe + 1);
            EXPECT_TRUE(QFileInfo::exists(stampe_pdf.back()));
            // A print that goes through leaves the user on the preview tab; a refused one moves to
            // the first tab, as checked below.
            EXPECT_EQ(w.TabPro1()->currentIndex(), 2);
            continue;
        }
        // One message, and nothing printed (the file the printer's choice
        // would have been written to is never asked for).
        scelte.clear();
        EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{{QString::fromUtf8(c.messaggio), 48, QString()}}));
        EXPECT_GE(m.beep(), 1);
        // A path beyond the earlier ones means that the printer was chosen before the refusal;
        // still, no file may exist there.
        if (stampe_pdf.size() > stampe)
            EXPECT_FALSE(QFileInfo::exists(stampe_pdf.back()));
        // The field named takes the focus, on the layout's tab.
        EXPECT_EQ(w.TabPro1()->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), c.campo == 25 ? w.text25() : w.Campo(c.campo));
    }
}

TEST_F(EtichetteTest, AfterTheRealMessageBoxTheFocusIsInTheFieldNamed)
{
    ETIC w;
    MostraPerClic(&w);
    // Four columns of 70 mm need 280 mm, more than the 210 of the sheet, so the print is refused
    // after the printer is chosen.
    ScriviMisure(w, {"4", "8", "70", "37", "0", "0"});
    Scrivi(w.text7(), QStringLiteral("5"));
    // Starts from the preview tab, so finding the first tab in front later proves that the window
    // moved there.
    ClicScheda(w, 2);
    // The message box itself, not the fixture's recorder.
    ImpostaRispostaMessaggio(nullptr);
    // In place before the click that brings up the box; it keeps the texts of the boxes met and
    // their number.
    InvioAiMessaggi invio;
    Clicca(w.Command4());
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(invio.testi().size(), 1);
    EXPECT_TRUE(invio.testi().value(0).startsWith(QStringLiteral("Nel foglio largo 210 mm entrano al massimo 3 colonne")));
    EXPECT_EQ(w.TabPro1()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.Campo(1));
    // The wrong value is selected, so the key typed further down replaces it: the field becomes 3
    // and not 43.
    EXPECT_EQ(w.Campo(1)->selectedText(), QStringLiteral("4"));
    scelte.clear();
    // Typed again, the print goes through.
    QTest::keyClicks(w.Campo(1), QStringLiteral("3"));
    Clicca(w.Command4());
    // The refused print noted its path as well, so the file really printed is the second; its five
    // labels fit on one page.
    ASSERT_EQ(stampe_pdf.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(stampe_pdf[0]));
    EXPECT_EQ(Pagine_pdf(stampe_pdf[1]), 1);
    // Still one box in all: the second print showed none.
    EXPECT_EQ(invio.viste(), 1);
}

// Fills the layout directly, past the limits of the fields, with zero, negative, huge, infinite
// and NaN measures. It asks that both the preview and the print end, stay within kMassimoEtichette
// cells, and lay nothing off the sheet in the preview.
TEST_F(EtichetteTest, APreviewOrAPrintOfAnyLayoutLaysABoundedNumberOfCellsAllOnTheSheet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int molte = std::numeric_limits<int>::max();
    struct Caso {
        int tipo;
        double foglio, larghezza, altezza, sinistro, alto;
        int colonne, righe;
    } casi[] = {
        {1, 0, 1234567.891, -5, 7.5, 0, 123456789, 12345},
        {1, 0, 0, 0, 0, 0, molte, molte},
        {1, 0, 0.0001, 0.0001, 0, 0, molte, molte},
        {1, 0, 1e-300, 1e-300, -1e300, -1e300, molte, molte},
        {4, 1e300, 0.01, 0.01, 0, 0, molte, molte},
        {4, inf, 70, 37, 0, 0, 3, molte},
        {4, nan, nan, nan, nan, nan, molte, molte},
        {1, 0, inf, inf, inf, inf, molte, molte},
        {1, 0, -70, -37, -100, -100, molte, molte},
        {1, 0, 70, 37, -100, -100, 10, 10},
        {1, 0, 70, 37, 300, 0, 3, 8},
        {1, 0, 70, 37, 0, 0, -3, -8},
    };
    // As many texts as one print may hold, so a correct print reaches the limit of
    // SuperficieContata exactly without passing it.
    QStringList testi;
    for (int i = 0; i < kMassimoEtichette; ++i)
        testi << QStringLiteral("Etichetta\r%1").arg(i);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.larghezza) + " x " + std::to_string(c.altezza) + " mm, margins "
                     + std::to_string(c.sinistro) + ", " + std::to_string(c.alto) + ", grid " + std::to_string(c.colonne)
                     + " x " + std::to_string(c.righe) + ", sheet " + std::to_string(c.foglio));
        LayoutEtichette l = Layout(c.colonne, c.righe);
        l.tipo_foglio = c.tipo;
        l.altezza_foglio_mm = c.foglio;
        l.larghezza_mm = c.larghezza;
        l.altezza_mm = c.altezza;
        l.margine_sn_mm = c.sinistro;
        l.margine_alto_mm = c.alto;

        SuperficieContata anteprima;
        ASSERT_NO_THROW(Anteprima_etichette(anteprima, l, 210));
        ASSERT_EQ(anteprima.fogli.size(), 1u);
        // Every cell laid starts on the sheet the surface was given, and
        // ends past its start.
        const FoglioEtichette& f = anteprima.fogli[0];
        // The position is worked out from the margins and cell sizes that the surface received,
        // not from the layout asked for. A NaN among them fails too, since no comparison with NaN
        // holds.
        for (const auto& [cella, testo] : f.celle) {
            const double x = anteprima.margine_sinistro + (cella.second - 1) * f.larghezza_colonna;
            const double y = anteprima.margine_alto + (cella.first - 1) * f.altezza_riga;
            ASSERT_LT(x, Twips_da_mm(210)) << cella.first << "," << cella.second;
            ASSERT_LT(y, anteprima.altezza_carta) << cella.first << "," << cella.second;
            ASSERT_GE(x + f.larghezza_colonna, 0);
            ASSERT_GE(y + f.altezza_riga, 0);
        }
        // Shown whole, within a bounded picture.
        const QImage immagine = anteprima.Immagine(0, 72.0);
        EXPECT_LE(std::max(immagine.width(), immagine.height()), 4096);

        // A print lays each label once, one sheet a page at most.
        SuperficieContata stampa;
        ASSERT_NO_THROW(Disponi_etichette(stampa, l, testi));
        // At most one sheet for each label, so even cells larger than the sheet take at least one
        // label a sheet.
        EXPECT_LE(static_cast<qint64>(stampa.fogli.size()), kMassimoEtichette);
        // A grid with no columns or rows, or with negative ones, has no place for a label: nothing
        // is laid, and the call still has to return.
        if (c.colonne > 0 && c.righe > 0)
            EXPECT_EQ(stampa.celle, kMassimoEtichette);
        else
            EXPECT_EQ(stampa.celle, 0);
    }
}

// Puts one bad value at a time into a good file. Values that the window's fields could not show
// end the reading there, except the custom height, which becomes 0 and lets the reading go on.
TEST_F(EtichetteTest, ALayoutFileIsReadOnlyAsFarAsItsFieldsCouldHoldIt)
{
    const LayoutEtichette base = Layout(3, 8);
    // ultima is 20 when the whole file is applied. Sizes are in tenths of a millimetre, so
    // "9999.9" is 999.99 mm, the largest accepted, and "10000" is 1000 mm, one step too far;
    // "4.55" would be 0.455 mm, with a third decimal.
    struct Caso {
        int riga;             // the line replaced
        const char* testo;
        bool riuscita;
        int ultima;           // the last field applied: 2 the custom height .. 10 the font size
    } casi[] = {
        {2, "-5", true, 20},             // a height the field cannot hold is none
        {2, "99999", true, 20},
        {2, "1" "00000000000000000000000000000000000000000000000000000000000000000000000000000", true, 20},
        {3, "123456789", false, 2},
        {3, "-3", false, 2},
        {4, "1000", false, 3},
        {4, "1e9", false, 3},
        {5, "12345678910", false, 4},   // tenths of a millimetre
        {5, "10000", false, 4},
        {6, "-50", false, 5},
        {7, "nan", false, 6},
        {8, "inf", false, 7},
        {8, "4.55", false, 7},           // a hundredth of a tenth: no field holds it
        {10, "1e9", false, 9},
        {10, "-10", false, 9},
        {3, "999", true, 20},            // the largest the fields take
        {5, "9999.9", true, 20},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.riga) + ": " + c.testo);
        QList<QByteArray> righe = Testo_eti(base).split('\n');
        righe.removeLast();
        righe[0] = "4\r";
        righe[c.riga - 1] = QByteArray(c.testo) + "\r";
        LayoutEtichette l;
        EXPECT_EQ(Applica_eti(righe.join('\n') + "\n", l), c.riuscita);
        if (c.riga == 2)
            EXPECT_EQ(l.altezza_foglio_mm, 0);
        EXPECT_EQ(l.colonne, c.ultima >= 3 ? (c.riga == 3 ? 999 : 3) : 0);
        EXPECT_EQ(l.righe, c.ultima >= 4 ? 8 : 0);
        EXPECT_EQ(l.larghezza_mm, c.ultima >= 5 ? (c.riga == 5 ? 999.99 : 70) : 0);
        EXPECT_EQ(l.margine_alto_mm, c.ultima >= 8 ? 4.5 : 0);
        EXPECT_EQ(l.carattere.dimensione, 10);
        EXPECT_GE(l.colonne, 0);
        EXPECT_LE(l.colonne, kMassimoColonneRighe);
    }

    // A free line longer than the field takes is cut to it; a file far
    // larger than a layout is not read at all.
    QList<QByteArray> righe = Testo_eti(base).split('\n');
    righe.removeLast();
    righe[15] = QByteArray(500, 'x') + "\r";
    LayoutEtichette l;
    ASSERT_TRUE(Applica_eti(righe.join('\n') + "\n", l));
    EXPECT_EQ(l.righe_libere[0], QString(kLunghezzaRigaLibera, QLatin1Char('x')));
    const QString grande = cartella_dati + QStringLiteral("grande.eti");
    QFile file(grande);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid layout comes first and a megabyte of filler after it, so the refusal is due to the
    // size alone and not to a bad line.
    file.write(Testo_eti(Layout(2, 7)));
    file.write(QByteArray(1 << 20, 'x'));
    // Closed before opening it as a layout, so that all the bytes are on disk when it is read.
    file.close();
    LayoutEtichette prima = base;
    EXPECT_FALSE(Apri_eti(grande, prima));
    // A refused file leaves the layout untouched, unlike a bad line, which keeps what came before
    // it.
    EXPECT_EQ(prima, base);
}

TEST_F(EtichetteTest, AHostileLayoutFileOpenedInTheWindowIsRefusedWhenPrinting)
{
    // A custom sheet of a negative height: none; the fields stop at the
    // columns that no field holds, the rows as they were.
    QList<QByteArray> righe = Testo_eti(Layout(3, 8)).split('\n');
    righe.removeLast();
    righe[0] = "4\r";
    righe[1] = "-297\r";
    righe[2] = "123456789\r";
    const QString percorso = cartella_dati + QStringLiteral("ostile.eti");
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(righe.join('\n') + "\n");
    file.close();

    MessaggiRegistrati m;
    ETIC w;
    MostraPerClic(&w);
    ScriviMisure(w, {"2", "7", "70", "37", "0", "0"});
    Scrivi(w.text7(), QStringLiteral("5"));
    scelte.push_back(percorso);
    Clicca(w.Command3());
    // The sheet kind and the height were read before the bad line, and the window shows them
    // although the reading failed.
    EXPECT_TRUE(w.Option11()->isChecked());
    EXPECT_EQ(w.text25()->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Campo(1)->text(), QStringLiteral("2"));
    ClicScheda(w, 2);
    // A custom sheet of height 0 still gives one sheet in the preview, with no cells on it.
    EXPECT_TRUE(w.Fogli_anteprima().fogli.at(0).celle.empty());
    EXPECT_TRUE(m.vuoto());
    Clicca(w.Command4());
    // The height is the first thing missing, so its message is the one that appears; the print
    // stops before the printer is asked for and the focus goes to the height field.
    EXPECT_EQ(m.testi(), QStringList{QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato")});
    EXPECT_EQ(stampanti_chieste, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.text25());
}

} // namespace
} // namespace zp::test
