// The alignment grid window: the grid goes straight to the printer in the
// print font, one paragraph per line; with no lines nothing is printed;
// and the command keys of the menu "Moduli" open both windows.
#include "printforms/FixtureModuli.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "output/StampeRegistrate.h"
#include "printforms/FinestreModuli.h"
#include "printforms/GrigliaTracciato.h"
#include "printforms/REGMOD2.h"
#include "printforms/TRACMOD.h"
#include "support/ClicFinestra.h"

#include "platform/StampaDisegno.h"

#include <QApplication>
#include <QRegularExpression>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace zp;

namespace {

// Drives the grid window and the menu commands through real widget clicks and compares what
// reaches the recorded printer. Each print test creates the recorder, fills Text1 (lines) and
// text2 (columns), clicks command1 and then reads the recorded pages. The expected text comes from
// RigheTracciato with the same two numbers, so these tests tie the window to that function. A
// second fixture adds a main window, because the command keys open their windows inside it. Fonts
// and the print document are shared globals, so a test sets those it depends on before the click.
class Tracmod : public test::FixtureModuli {};

TEST_F(Tracmod, TheGridIsPrintedAtOnceInThePrintFontAndTheWindowCloses)
{
    // The recorder has to exist before the click, since the count and the pages are read from it.
    test::StampeRegistrate stampe;
    carattere_stampa = QStringLiteral("Courier New");
    dimensione_carattere = 11;
    // A bold line left on the print surface by another document.
    ANTEP::Finestra().Documento().impostaGrassetto(true);

    TRACMOD w;
    test::MostraPerClic(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa tracciato per modulo"));
    w.Text1->setText(QStringLiteral("4"));
    w.text2->setText(QStringLiteral("10"));
    test::Clicca(w.command1);
    // An ASSERT here, because ultima() below is meaningful only once a job has been recorded.
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(messaggi->vuoto());
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(pagine[0].righe(), RigheTracciato(4, 10));
    // Three heading lines come before the grid lines: 3 + 4 = 7.
    EXPECT_EQ(pagine[0].righe().size(), 7);
    for (const ElementoStampa& e : pagine[0].elementi) {
        // get_if gives null for an element that is not text, so the ASSERT both proves the page is
        // pure text and guards the dereferences below.
        const auto* t = std::get_if<TestoStampa>(&e);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->carattere.nome, QStringLiteral("Courier New"));
        EXPECT_EQ(t->carattere.dimensione, 11.0);
        // The bold set on the shared document before the click must not leak into this job.
        EXPECT_FALSE(t->carattere.grassetto);
    }
    // The preview window owns the document but stays hidden: the job goes out without a preview.
    EXPECT_FALSE(ANTEP::Finestra().isVisible());
}

TEST_F(Tracmod, OnPaperTheDigitsOfEveryLineStandInTheColumnsTheyNumber)
{
    test::StampeRegistrate stampe;
    test::TempDir pdf_dir;
    const QString pdf = QString::fromStdString(pdf_dir.path()) + QStringLiteral("tracciato.pdf");
    carattere_stampa = QStringLiteral("Courier New");
    dimensione_carattere = 10;
    TRACMOD w;
    test::MostraPerClic(&w);
    w.Text1->setText(QStringLiteral("3"));
    w.text2->setText(QStringLiteral("60"));
    test::Clicca(w.command1);
    ASSERT_EQ(stampe.conta(), 1);
    // The document printed, written as PDF and read back on the pitch of
    // the font (6 points a character at 10 points).
    ASSERT_TRUE(Scrivi_pdf(ANTEP::Finestra().Documento(), pdf));
    // The form feed separates the pages, and value(0) yields an empty string rather than failing
    // if there is none.
    const QStringList righe = test::RigheSenzaMargine(test::TestoPdf(pdf, 6).split(QLatin1Char('\f')).value(0));
    QStringList attese;
    // Trailing blanks are stripped from the expected lines so that they compare with text read
    // back from the PDF, where blanks at the end of a line leave no trace.
    for (const QString& r : RigheTracciato(3, 60))
        attese << QString(r).remove(QRegularExpression(QStringLiteral(" +$")));
    EXPECT_EQ(righe, attese);
    ASSERT_GE(righe.size(), 3);
    // Column c is at index c - 1. For c = 40 the first line must show '4' at index 39 and the next
    // two lines '0', so a shift of one character on paper fails here.
    for (int c = 10; c <= 60; c += 10) {
        EXPECT_EQ(righe.at(0).at(c - 1), QChar(u'0' + c / 10)) << c;
        EXPECT_EQ(righe.at(1).at(c - 1), QChar(u'0')) << c;
        EXPECT_EQ(righe.at(2).at(c - 1), QChar(u'0')) << c;
    }
}

TEST_F(Tracmod, WithNoColumnsEveryLineIsAnEmptyParagraph)
{
    test::StampeRegistrate stampe;
    TRACMOD w;
    test::MostraPerClic(&w);
    w.Text1->setText(QStringLiteral("2"));
    test::Clicca(w.command1);
    ASSERT_EQ(stampe.conta(), 1);
    ASSERT_EQ(stampe.ultima().pagine.size(), 1u);
    // text2 is left untouched, so there are no columns, yet the paragraphs remain: 3 heading lines
    // + 2 grid lines = 5 empty strings.
    EXPECT_EQ(stampe.ultima().pagine[0].righe(), QStringList(5, QString()));
}

TEST_F(Tracmod, WithNoLinesNothingIsPrintedAndTheWindowStaysOpen)
{
    test::StampeRegistrate stampe;
    TRACMOD w;
    test::MostraPerClic(&w);
    // An empty field counts as zero lines. The window survives the first pass, so the second can
    // reuse it.
    for (const char* righe : {"", "0"}) {
        w.Text1->setText(QLatin1String(righe));
        w.text2->setText(QStringLiteral("80"));
        test::Clicca(w.command1);
        EXPECT_EQ(stampe.conta(), 0) << righe;
        EXPECT_TRUE(w.isVisible()) << righe;
    }
    // The fields refuse what they cannot hold.
    w.Text1->clear();
    // insert() is used because it goes through the field's validation as typing does, while
    // setText() would bypass the validator. The third digit finds the field full and is dropped.
    for (const char* cifra : {"1", "2", "3"})
        w.Text1->insert(QLatin1String(cifra));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("12"));
    w.Text1->insert(QStringLiteral("a"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("12"));
    test::Clicca(w.Command2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stampe.conta(), 0);
}

// Adds the main window and the registration of the two form windows, which the command keys and
// Finestra() rely on.
class ComandiModuli : public test::FixtureModuli {
protected:
    void SetUp() override
    {
        FixtureModuli::SetUp();
        principale = std::make_unique<MDIForm1>();
        principale->show();
        RegistraFinestreModuli();
    }
    void TearDown() override
    {
        // The main window goes before the base fixture is torn down, and takes its child windows
        // with it.
        principale.reset();
        QApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests posted at this level, so they
        // are sent explicitly.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FixtureModuli::TearDown();
    }
    std::unique_ptr<MDIForm1> principale;
};

TEST_F(ComandiModuli, TheMenuKeysOpenTheDesignerAndTheGridModelessOnceEach)
{
    for (auto [chiave, nome] : {std::pair{"p1", "REGMOD2"}, std::pair{"p2", "TRACMOD"}}) {
        EXPECT_TRUE(FinestraRegistrata(QLatin1String(nome))) << nome;
        Esegui_comando(QLatin1String(chiave));
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        // The class name reported by Qt carries the namespace, for example "zp::REGMOD2".
        EXPECT_EQ(w->metaObject()->className(), std::string("zp::") + nome);
        // A parent of this type proves that the window was placed in the MDI area and is not a
        // free top-level one.
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr) << nome;
        EXPECT_FALSE(w->isModal());
        EXPECT_TRUE(w->isVisible());
        // A second command shows the same window.
        Esegui_comando(QLatin1String(chiave));
        EXPECT_EQ(Finestra(QLatin1String(nome)), w) << nome;
    }
    // Both at once, one of each.
    EXPECT_EQ(principale->findChildren<REGMOD2*>().size(), 1);
    EXPECT_EQ(principale->findChildren<TRACMOD*>().size(), 1);

    // The grid prints from the window the command opened, which then goes.
    test::StampeRegistrate stampe;
    auto* tracciato = qobject_cast<TRACMOD*>(Finestra(QStringLiteral("TRACMOD")));
    ASSERT_NE(tracciato, nullptr);
    tracciato->Text1->setText(QStringLiteral("1"));
    tracciato->text2->setText(QStringLiteral("30"));
    // The grid window is nested, so it is the main window that is made ready for clicks.
    test::MostraPerClic(principale.get());
    test::Clicca(tracciato->command1);
    EXPECT_EQ(stampe.conta(), 1);
    QApplication::processEvents();
    // Closing only posts the deletion. Without these two calls Finestra() could still find the
    // window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Finestra(QStringLiteral("TRACMOD")), nullptr);

    // "&Annulla" closes the designer.
    auto* designer = qobject_cast<REGMOD2*>(Finestra(QStringLiteral("REGMOD2")));
    ASSERT_NE(designer, nullptr);
    test::Clicca(designer->Command2);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Finestra(QStringLiteral("REGMOD2")), nullptr);
}

} // namespace
