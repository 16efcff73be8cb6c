// The preview window and the print document protocol of the reports.
#include "output/ANTEP.h"
#include "output/ImpostazioniStampaProva.h"
#include "output/Modali.h"
#include "output/StampeRegistrate.h"
#include "platform/StampaSceltaStampante.h"
#include "storage/records/DatiCondominio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/SceltaFile.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <gtest/gtest.h>
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <memory>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace zp;

namespace {

// Checks the preview window and the reports that print through it: zoom, page browsing, printing,
// PDF files and the layout of the lines. The tests share one window, which ANTEP::Finestra() loads
// when none is there, and the global rec_param it takes its settings from. A test arms an answer
// for the next modal window, then triggers the call that opens it, since that call returns only
// once the window has closed. Settings must therefore be changed before the window is loaded, and
// answers armed before the click. After each test the window is unloaded and the test settings
// dropped.
class ANTEPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        impostazioni_ = std::make_unique<test::ImpostazioniStampaProva>();
    }
    void TearDown() override
    {
        // The window goes first, while the test settings it was loaded with are still in place.
        Scarica();
        impostazioni_.reset();
    }
    static void Scarica()
    {
        // Finestra() would load a window just to unload it, hence the check.
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        // Objects given to deleteLater() wait for an event loop, which a test does not run by
        // itself. Delivering the deletions here keeps an old window from living on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A document of `pagine` pages in the window, ended with preview.
    static void Documento(int pagine)
    {
        DocumentoStampa& d = ANTEP::Finestra().Documento();
        // Set before the document ends: with the preview on, fineDocumento() keeps the pages in
        // the window and prints nothing.
        d.impostaAnteprima(true);
        d.iniziaDocumento();
        // The document starts with its first page already open, so a page break comes only before
        // the second and later ones: 3 pages take 2 breaks.
        for (int i = 1; i <= pagine; ++i) {
            if (i > 1)
                d.nuovaPagina();
            d.paragrafo(QStringLiteral("Pagina %1").arg(i));
        }
        d.fineDocumento();
    }
    // Shows the window modally and runs `azione` while it is shown.
    static void Mostra(std::function<void(ANTEP*)> azione)
    {
        // A fatal failure inside `azione` returns before it closes the
        // preview: closed here, so that the test fails instead of waiting.
        test::AlProssimoModale<ANTEP>([azione = std::move(azione)](ANTEP* w) {
            azione(w);
            if (::testing::Test::HasFatalFailure() && w->isVisible())
                w->close();
        });
        ANTEP::Finestra().Mostra();
        // Carries out the pending deletions now, so that what a test checks after this call sees
        // the window already gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString Testo(QLabel* l) { return l->text(); }

private:
    // Held by pointer so that the settings start and end at fixed points of SetUp and TearDown,
    // rather than with the fixture object.
    std::unique_ptr<test::ImpostazioniStampaProva> impostazioni_;
};

// Answers the next save dialog with a file, or cancels it.
void RispondiSalva(const QString& file)
{
    // To be called before the click that opens the dialog, as the click returns only after the
    // dialog has closed. An empty `file` stands for the user cancelling.
    test::AlProssimoModale<QFileDialog>([file](QFileDialog* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("CommonDialog1"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Salva"));
        if (file.isEmpty()) {
            f->reject();
            return;
        }
        test::ScegliFile(f, file);
        // QFileDialog::accept() is protected, so it is reached by name through the meta-object.
        // From the same thread the call is direct: a question about an existing file is asked and
        // answered before it returns.
        QMetaObject::invokeMethod(f, "accept");
    });
}

// The save dialog given `file`; when it stays open (the question about the
// file already there answered No), cancelled. The cancel is armed only once
// the name is given, so that it can never take the dialog's first showing.
void RispondiSalvaPoiAnnulla(const QString& file)
{
    test::AlProssimoModale<QFileDialog>([file](QFileDialog* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Salva"));
        test::ScegliFile(f, file);
        QMetaObject::invokeMethod(f, "accept");
        test::AlProssimoModale<QFileDialog>([](QFileDialog* g) { g->reject(); });
    });
}

QByteArray Contenuto(const QString& file)
{
    // A file that is missing or cannot be opened reads as empty, so a check for "%PDF" fails
    // plainly instead of needing a separate test that the file exists.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ANTEPTest, LoadsHiddenWithItsControlsAndTheZoomOfTheSettings)
{
    ANTEP& w = ANTEP::Finestra();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Anteprima di stampa"));
    // The controls are looked up by object name, so renaming one breaks this list. "Commad5" is
    // the name in use, spelled like that.
    for (const char* nome : {"VSPrinter", "VSPDF", "Command1", "Command2", "Command3", "Commad5", "Spin", "Spin2",
                             "Spin3", "Label1", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_NE(w.findChild<QObject*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(w.Command1()->text(), QStringLiteral("&Stampa"));
    EXPECT_EQ(w.Command2()->text(), QStringLiteral("S&tampante"));
    EXPECT_EQ(w.Command3()->text(), QStringLiteral("&Annulla"));
    EXPECT_EQ(w.Commad5()->text(), QStringLiteral("&Crea PDF"));
    EXPECT_EQ(Testo(w.Label4()), QStringLiteral("Pagina"));
    EXPECT_EQ(Testo(w.Label2()), QStringLiteral("Zoom"));
    EXPECT_EQ(w.VSPrinter()->zoom(), 75);
    // The label must agree with the surface: both are checked, because the label is a text of its
    // own beside the real zoom.
    EXPECT_EQ(Testo(w.Label3()), QStringLiteral("75"));
    // The zoom shows as a number alone.
    for (QLabel* etichetta : w.findChildren<QLabel*>())
        EXPECT_NE(Testo(etichetta), QStringLiteral("%")) << etichetta->objectName().toStdString();

    // Zoom steps of exactly 5 from the configured zoom.
    test::MostraPerClic(&w);
    // From 75 the two steps up give 80 and 85, and the step down gives 80 again, on the label as
    // well as on the surface.
    test::Clicca(w.Spin2()->Su());
    EXPECT_EQ(Testo(w.Label3()), QStringLiteral("80"));
    test::Clicca(w.Spin2()->Su());
    EXPECT_EQ(Testo(w.Label3()), QStringLiteral("85"));
    test::Clicca(w.Spin2()->Giu());
    EXPECT_EQ(w.VSPrinter()->zoom(), 80);
    // A zoom the surface refuses leaves it as it was.
    EXPECT_FALSE(w.VSPrinter()->impostaZoom(5));
    EXPECT_EQ(w.VSPrinter()->zoom(), 80);
}

TEST_F(ANTEPTest, ZoomThatIsNotANumberKeepsTheSurfacesOwn)
{
    // Changed before the first call to Finestra(), which loads the window with this setting. The
    // text is no number, so the configured 75 is replaced by the surface's own 100, and the label
    // has to follow.
    rec_param.zoom_anteprima = "grande";
    EXPECT_EQ(ANTEP::Finestra().VSPrinter()->zoom(), 100);
    EXPECT_EQ(Testo(ANTEP::Finestra().Label3()), QStringLiteral("100"));
}

TEST_F(ANTEPTest, PagesAreBrowsedWithTheSpinButtons)
{
    Documento(3);
    // Set inside the action and checked at the end: if the window never opened, the checks in the
    // lambda would be skipped without a failure.
    bool visto = false;
    Mostra([&](ANTEP* w) {
        visto = true;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Testo(w->Label5()), QStringLiteral("1/3"));
        EXPECT_EQ(Testo(w->Label1()), QStringLiteral("1"));
        EXPECT_EQ(w->Spin()->massimo(), 3);
        // Spin3 jumps to the ends, up to the last page and down to the first, while Spin moves by
        // one page. Both act on the same page, so Spin's value has to follow Spin3's jump.
        test::Clicca(w->Spin3()->Su());
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 3);
        EXPECT_EQ(Testo(w->Label1()), QStringLiteral("3"));
        EXPECT_EQ(w->Spin()->valore(), 3);
        test::Clicca(w->Spin()->Su()); // already at the last page
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 3);
        test::Clicca(w->Spin3()->Giu());
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 1);
        test::Clicca(w->Spin()->Su());
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 2);
        EXPECT_EQ(Testo(w->Label1()), QStringLiteral("2"));
        // Closes the preview, without which Mostra() would never return.
        test::Clicca(w->Command3());
    });
    EXPECT_TRUE(visto);
    EXPECT_FALSE(ANTEP::Caricata());
}

// The spin buttons from the keyboard: Tab reaches them in their order on
// the bar, and there Up and Down press their arrows, Page Up and Page Down
// ten times over; a click on an arrow leaves the focus where it is.
TEST_F(ANTEPTest, TheSpinButtonsAreReachedByTabAndAnswerTheArrowAndPageKeys)
{
    // Twelve pages leave room for a full step of ten: Page Up from page 2 lands exactly on 12, and
    // Page Down from 11 on 1.
    Documento(12);
    bool visto = false;
    Mostra([&](ANTEP* w) {
        visto = true;
        const auto Premi = [](Qt::Key tasto) {
            // Sent to whichever widget has the focus, as a real keyboard does, so the test also
            // proves where Tab has led.
            QTest::keyClick(QApplication::focusWidget(), tasto);
            QApplication::processEvents();
        };
        // At most eight presses of Tab: if Spin cannot be reached the loop still ends, and the
        // check after it fails.
        for (int passo = 0; passo < 8 && QApplication::focusWidget() != w->Spin(); ++passo)
            Premi(Qt::Key_Tab);
        // A failed ASSERT leaves only this lambda, not the test. Mostra() then sees the fatal
        // failure and closes the window.
        ASSERT_EQ(QApplication::focusWidget(), w->Spin());
        const struct {
            Qt::Key tasto;
            // Each row starts from the page the row before has reached: 1 to 2, plus ten to 12,
            // 11, minus ten to 1, and a last Down that stays on 1 because there is no page before
            // it.
            int pagina;
        } pagine[] = {{Qt::Key_Up, 2}, {Qt::Key_PageUp, 12}, {Qt::Key_Down, 11}, {Qt::Key_PageDown, 1},
                      {Qt::Key_Down, 1}};
        for (const auto& p : pagine) {
            Premi(p.tasto);
            EXPECT_EQ(w->VSPrinter()->paginaMostrata(), p.pagina) << p.tasto;
            EXPECT_EQ(Testo(w->Label1()), QString::number(p.pagina)) << p.tasto;
        }
        // First page and last page.
        Premi(Qt::Key_Tab);
        // The order on the bar is page, first and last page, then zoom: Spin, Spin3, Spin2. A
        // control put between them changes what the next Tab reaches.
        ASSERT_EQ(QApplication::focusWidget(), w->Spin3());
        Premi(Qt::Key_Up);
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 12);
        EXPECT_EQ(w->Spin()->valore(), 12);
        Premi(Qt::Key_Down);
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 1);
        // The zoom, by steps of 5.
        Premi(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->Spin2());
        Premi(Qt::Key_Up);
        EXPECT_EQ(Testo(w->Label3()), QStringLiteral("80"));
        Premi(Qt::Key_Down);
        EXPECT_EQ(Testo(w->Label3()), QStringLiteral("75"));
        // The focus is on the zoom here, so a click on the page arrow shows both effects: page 1
        // becomes 2, and Spin2 keeps the keyboard.
        test::Clicca(w->Spin()->Su());
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w->Spin2());
        test::Clicca(w->Command3());
    });
    EXPECT_TRUE(visto);
}

TEST_F(ANTEPTest, OnePageDocument)
{
    Documento(1);
    Mostra([](ANTEP* w) {
        EXPECT_EQ(Testo(w->Label5()), QStringLiteral("1/1"));
        EXPECT_EQ(w->Spin()->massimo(), 1);
        w->close(); // the close box unloads it too
    });
    EXPECT_FALSE(ANTEP::Caricata());
    // The next report finds a fresh window: no document, preview off.
    EXPECT_EQ(ANTEP::Finestra().Documento().numeroPagine(), 0);
    // Both values belong to the window's document, so they show that closing really discarded it:
    // a preview flag left on would carry over to the next report.
    EXPECT_FALSE(ANTEP::Finestra().Documento().anteprima());
}

// The preview answers no Esc: it closes by its buttons and its close box.
TEST_F(ANTEPTest, EscLeavesThePreviewOpen)
{
    Documento(1);
    bool aperta_dopo_esc = false;
    Mostra([&aperta_dopo_esc](ANTEP* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        // Noted while the action runs, since after Mostra() the window is closed in any case and
        // the answer would be lost.
        aperta_dopo_esc = w->isVisible();
        test::Clicca(w->Command3());
    });
    EXPECT_TRUE(aperta_dopo_esc);
    EXPECT_FALSE(ANTEP::Caricata());
}

TEST_F(ANTEPTest, StampaPrintsOnTheDefaultPrinterAndCloses)
{
    // Records the prints in place of a printer, with "Ufficio" as the default one, so it has to
    // exist before the click.
    test::StampeRegistrate stampe;
    Documento(2);
    // The action has no closing click of its own: a successful print is what closes the window and
    // lets Mostra() return.
    Mostra([](ANTEP* w) { test::Clicca(w->Command1()); });
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(stampe.ultima().stampante, QStringLiteral("Ufficio"));
    EXPECT_EQ(stampe.ultima().pagine.size(), 2u);
    EXPECT_FALSE(ANTEP::Caricata());
}

TEST_F(ANTEPTest, FailedPrintIsReportedAndTheWindowStays)
{
    test::StampeRegistrate stampe;
    test::MessaggiRegistrati messaggi;
    // The recorded prints now report a failure, which must leave the document on screen for
    // another try.
    stampe.riuscita(false);
    Documento(1);
    bool ancora_aperta = false;
    Mostra([&](ANTEP* w) {
        test::Clicca(w->Command1());
        ancora_aperta = w->isVisible();
        // After a failed print the window does not close by itself, so the test has to.
        test::Clicca(w->Command3());
    });
    EXPECT_TRUE(ancora_aperta);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore"));
}

TEST_F(ANTEPTest, StampantePrintsOnTheChosenPrinterOrNothingWhenCancelled)
{
    test::StampeRegistrate stampe({QStringLiteral("Ufficio"), QStringLiteral("Segreteria"), kStampantePdf});
    Documento(1);
    bool aperta_dopo_annulla = false;
    Mostra([&](ANTEP* w) {
        // The preview is passed as the window to leave out, because it is itself modal and already
        // open. The default printer is the one first selected in the list.
        test::AlProssimoModale<StampaSceltaStampante>([&](StampaSceltaStampante* s) {
            EXPECT_EQ(s->Stampanti()->count(), 3);
            EXPECT_EQ(s->stampante(), QStringLiteral("Ufficio"));
            test::Clicca(s->Annulla());
        }, w);
        test::Clicca(w->Command2());
        aperta_dopo_annulla = w->isVisible();
        // Each arming answers one window, so the second click needs its own. Cancelling the first
        // must leave the preview open, or there would be nothing left to click.
        test::AlProssimoModale<StampaSceltaStampante>([](StampaSceltaStampante* s) {
            test::ScegliDallElenco(s->Stampanti(), QStringLiteral("Segreteria"));
            test::utente::Sostituisci(s->Copie(), QStringLiteral("2"));
            test::Clicca(s->Ok());
        }, w);
        test::Clicca(w->Command2());
    });
    EXPECT_TRUE(aperta_dopo_annulla);
    // One print in all: the cancelled choice recorded none, and the two copies travel as a number
    // in a single print rather than as two prints.
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(stampe.ultima().stampante, QStringLiteral("Segreteria"));
    EXPECT_EQ(stampe.ultima().copie, 2);
    EXPECT_FALSE(ANTEP::Caricata());
}

TEST_F(ANTEPTest, CreaPdfWritesTheFileAndReplacesOneOnlyAfterTheQuestion)
{
    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("anteprima.pdf");
    Documento(2);
    QByteArray primo;
    Mostra([&](ANTEP* w) {
        RispondiSalva(QString());
        test::Clicca(w->Commad5()); // cancelled: nothing
        EXPECT_FALSE(QFile::exists(file));

        RispondiSalva(file);
        test::Clicca(w->Commad5());
        EXPECT_TRUE(w->isVisible()); // the window stays open
        primo = Contenuto(file);
        EXPECT_TRUE(primo.startsWith("%PDF"));
        EXPECT_TRUE(messaggi.vuoto());

        // The same name again: the question, answered No, keeps the file.
        {
            // The PDF is overwritten with a plain text, because a second PDF in place of the first
            // would be hard to tell apart. The inner block closes the file, and so writes it out,
            // before the dialog opens.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("da non perdere");
        }
        // 7 is the answer No. The dialog then stays open for another name, which is why the helper
        // that cancels it afterwards is used.
        messaggi.rispondi(7);
        RispondiSalvaPoiAnnulla(file);
        test::Clicca(w->Commad5());
        EXPECT_EQ(Contenuto(file), QByteArray("da non perdere"));
        // Exactly one message so far: neither the cancelled dialog nor the first save, to a name
        // still free, asked anything.
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo().stile, 308);
        EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Salva"));
        EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("anteprima.pdf")));

        // Answered Yes, the file is replaced.
        messaggi.rispondi(6);
        // With Yes the dialog closes by itself, so the plain helper is enough. The "%PDF" start
        // shows that the text written above is gone.
        RispondiSalva(file);
        test::Clicca(w->Commad5());
        EXPECT_TRUE(Contenuto(file).startsWith("%PDF"));
        test::Clicca(w->Command3());
    });
    // Pages are separated by form feeds, and one after the last page leaves an extra empty piece:
    // hence at least 2 and not exactly 2. The check also guards the two indexes below.
    const QStringList pagine = test::TestoPdf(file, 6).split(QLatin1Char('\f'));
    ASSERT_GE(pagine.size(), 2);
    EXPECT_EQ(test::RigheSenzaMargine(pagine[0]), QStringList{QStringLiteral("Pagina 1")});
    EXPECT_EQ(test::RigheSenzaMargine(pagine[1]), QStringList{QStringLiteral("Pagina 2")});
}

TEST_F(ANTEPTest, CreaPdfWithNoNameNeitherAsksNorWrites)
{
    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
    const QString cartella = QString::fromStdString(dir.path());
    Documento(1);
    Mostra([&](ANTEP* w) {
        bool aperta = false;
        // Accepting without a file name must leave the dialog open, which is noted before reject()
        // closes it. Without that reject() the click on "&Crea PDF" would not return.
        test::AlProssimoModale<QFileDialog>([&](QFileDialog* f) {
            test::ScegliFile(f, cartella); // the folder, with an empty name
            QMetaObject::invokeMethod(f, "accept");
            aperta = f->isVisible();
            f->reject();
        });
        test::Clicca(w->Commad5());
        EXPECT_TRUE(aperta);
        // The text after << is evaluated only when the check fails, that is when there is a last
        // message to show.
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.ultimo().testo.toStdString();
        EXPECT_TRUE(QDir(cartella).isEmpty());
        test::Clicca(w->Command3());
    });
}

TEST_F(ANTEPTest, VirtualPrinterAsksWhereToSaveThePrint)
{
    test::TempDir dir;
    // With the virtual PDF printer as the only one, "&Stampa" has to go through the save dialog.
    // The name given has no extension, and the file is looked for with ".pdf" added.
    Imposta_stampanti_di_prova(QStringList{kStampantePdf});
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("stampa");
    Documento(1);
    Mostra([&](ANTEP* w) {
        RispondiSalva(QString());
        test::Clicca(w->Command1()); // cancelled: nothing printed, still open
        EXPECT_TRUE(w->isVisible());
        RispondiSalva(file);
        test::Clicca(w->Command1());
    });
    // The list of printers is global and the fixture does not reset it, so the test gives it back
    // before ending.
    Imposta_stampanti_di_prova(std::nullopt);
    EXPECT_FALSE(ANTEP::Caricata());
    EXPECT_TRUE(Contenuto(file + QStringLiteral(".pdf")).startsWith("%PDF"));
}

// --- The protocol of the reports ----------------------------------------------

TEST_F(ANTEPTest, ReportWithoutPreviewIsPrintedAndTheWindowNeverShown)
{
    test::StampeRegistrate stampe;
    // Set before the report is built. It turns the sheet on its side: 297 by 210 is A4 in
    // landscape.
    rec_param.orientamento = 1;
    {
        StampaReport stampa(false, QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO CONDOMINI"),
                            QStringLiteral("Nominativo                     Importo"));
        stampa.Riga(QStringLiteral("Rossi Mario                    1.234,56"));
        EXPECT_TRUE(stampa.Fine());
    }
    ASSERT_EQ(stampe.conta(), 1);
    // A report uses the window's document even without a preview, so the window is loaded but
    // hidden. It stays loaded after the print, and TearDown unloads it.
    EXPECT_TRUE(ANTEP::Caricata());
    EXPECT_FALSE(ANTEP::Finestra().isVisible());
    const PaginaStampa& p = stampe.ultima().pagine.at(0);
    EXPECT_EQ(p.dimensione, QSizeF(297, 210));
    // Seven lines of heading come before the body: name, address, town, a blank, the title with
    // its 40 leading spaces, a blank and the column titles.
    EXPECT_EQ(p.righe(), (QStringList{
                             QStringLiteral("Condominio Aurora"),
                             QStringLiteral("Via Po 2"),
                             QStringLiteral("Torino"),
                             QString(),
                             QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO CONDOMINI"),
                             QString(),
                             QStringLiteral("Nominativo                     Importo"),
                             QStringLiteral("Rossi Mario                    1.234,56"),
                         }));
    // An element of a page can be something other than text, in which case get_if gives null. The
    // ASSERT stops the test before the pointer is used.
    const auto* prima = std::get_if<TestoStampa>(&p.elementi.front());
    ASSERT_TRUE(prima);
    EXPECT_EQ(prima->riquadro.topLeft(), QPointF(20, 15));
    EXPECT_EQ(prima->carattere.nome, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(prima->carattere.dimensione, 10.0);
}

TEST_F(ANTEPTest, NewPageFollowsTheLineThatTakesTheCountPastTheLinesPerPage)
{
    test::StampeRegistrate stampe;
    // The studio's own heading comes on the first page alone and stays out of the count of lines,
    // as the numbers below show.
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Amministrazioni Verdi";
    rec_param.intestazione2 = "";
    StampaReport stampa(false, QStringLiteral("TITOLO"), QStringLiteral("Colonne"));
    for (int i = 1; i <= 43; ++i)
        stampa.Riga(QStringLiteral("riga %1").arg(i));
    EXPECT_EQ(stampa.RigheContate(), 50);
    EXPECT_EQ(stampa.Documento().numeroPagine(), 1);
    stampa.Riga(QStringLiteral("riga 44"));
    EXPECT_EQ(stampa.Documento().numeroPagine(), 2);
    EXPECT_EQ(stampa.RigheContate(), 7);
    stampa.Grassetto(true);
    for (int i = 45; i <= 88; ++i)
        stampa.Riga(QStringLiteral("riga %1").arg(i));
    stampa.Riga(QStringLiteral("riga 89"));
    stampa.Fine();

    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    // Checked as fatal because the pages are then read by index.
    ASSERT_EQ(pagine.size(), 3u);
    const QStringList intestazione = {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Po 2"),
                                      QStringLiteral("Torino"), QString(), QStringLiteral("TITOLO"), QString(),
                                      QStringLiteral("Colonne")};
    QStringList prima = {QStringLiteral("Studio Amministrazioni Verdi"), QString()};
    prima << intestazione;
    for (int i = 1; i <= 44; ++i)
        prima << QStringLiteral("riga %1").arg(i);
    EXPECT_EQ(pagine[0].righe(), prima);
    QStringList seconda = intestazione;
    for (int i = 45; i <= 88; ++i)
        seconda << QStringLiteral("riga %1").arg(i);
    EXPECT_EQ(pagine[1].righe(), seconda);
    QStringList terza = intestazione;
    terza << QStringLiteral("riga 89");
    EXPECT_EQ(pagine[2].righe(), terza);
    // The heading keeps the regular weight while the report prints in bold;
    // every page fits its sheet with the settings' lines per page.
    for (const auto& e : pagine[2].elementi) {
        // std::get throws if the element is not text, so this also requires the page to hold text
        // alone.
        const auto& t = std::get<TestoStampa>(e);
        EXPECT_EQ(t.carattere.grassetto, t.testo == QStringLiteral("riga 89")) << t.testo.toStdString();
    }
}

TEST_F(ANTEPTest, ReportWithPreviewShowsTheWindowModally)
{
    test::StampeRegistrate stampe;
    // By the count of the test above, page 1 takes 44 of the 60 lines and page 2 the other 16,
    // hence "1/2".
    StampaReport stampa(true, QStringLiteral("TITOLO"), QStringLiteral("Colonne"));
    for (int i = 1; i <= 60; ++i)
        stampa.Riga(QStringLiteral("riga %1").arg(i));
    bool mostrata = false;
    test::AlProssimoModale<ANTEP>([&](ANTEP* w) {
        mostrata = true;
        EXPECT_EQ(Testo(w->Label5()), QStringLiteral("1/2"));
        EXPECT_EQ(w->VSPrinter()->paginaMostrata(), 1);
        // No override cursor may be left once the window is up, or the user would work in the
        // preview with it.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        test::Clicca(w->Command3());
    });
    // Fine() shows the window and waits, so the answer is armed before it. It returns true
    // although nothing was printed: closing the preview is not a failure.
    EXPECT_TRUE(stampa.Fine());
    // This test does not go through Mostra(), so it carries out the pending deletions itself
    // before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_FALSE(ANTEP::Caricata());
}

TEST_F(ANTEPTest, ReportAfterAFormKeptForPdfIsStillPrinted)
{
    test::StampeRegistrate stampe;
    // The flag lives in the shared document, so the report has to set its own choice over it.
    // Otherwise Fine() would open a preview that nobody here closes.
    ANTEP::Finestra().Documento().impostaAnteprima(true); // left so by a form kept for a PDF file
    StampaReport stampa(false, QStringLiteral("TITOLO"), QStringLiteral("Colonne"));
    stampa.Fine();
    EXPECT_EQ(stampe.conta(), 1);
}

TEST_F(ANTEPTest, PdfOfAReportReadsAsItsLines)
{
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("report.pdf");
    test::StampeRegistrate stampe;
    // Lines that are easily altered on the way through a PDF: runs of spaces that align the
    // columns, the euro sign, an ampersand, and letters such as "ffi" and "fl" that fonts may join
    // into one sign.
    const QStringList corpo = {
        QStringLiteral("Rossi Mario                    A     2       1.234,56 €"),
        QStringLiteral("Officina Bianchi & figli       B    10   1.234.567,89 €"),
        QStringLiteral("ffi fl                                          -5,00 €"),
    };
    StampaReport stampa(true, QString(30, QLatin1Char(' ')) + QStringLiteral("GIORNALE DI CONTABILITA'"),
                        QStringLiteral("Nominativo                     Scala Piano     Importo"));
    for (const QString& r : corpo)
        stampa.Riga(r);
    test::AlProssimoModale<ANTEP>([&](ANTEP* w) {
        RispondiSalva(file);
        test::Clicca(w->Commad5());
        // Saving the PDF leaves the preview open, so it is closed here to let Fine() return.
        test::Clicca(w->Command3());
    });
    stampa.Fine();
    QStringList attese = {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Po 2"), QStringLiteral("Torino"),
                          QString(), QString(30, QLatin1Char(' ')) + QStringLiteral("GIORNALE DI CONTABILITA'"),
                          QString(), QStringLiteral("Nominativo                     Scala Piano     Importo")};
    attese << corpo;
    // value(0) gives an empty text when there is no page, so the comparison fails instead of
    // reading out of range. The title keeps its 30 leading spaces: only the margin of the sheet is
    // taken off.
    EXPECT_EQ(test::RigheSenzaMargine(test::TestoPdf(file, 6).split(QLatin1Char('\f')).value(0)), attese);
}
