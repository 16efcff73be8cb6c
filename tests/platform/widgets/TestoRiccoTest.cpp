// The program's rich-text box, pasted into by Ctrl+V and dropped on as a
// user does: what it reads (the HTML in a box of rich text, the plain text
// in one of plain text, never a Markdown offered first) is judged before Qt
// is given it; what it could not lay out at a user's pace is refused in one
// message and the box keeps its text. The pictures a pasted HTML names are
// read only from plain files of bounded size. The verdicts rest on counts,
// never on time: a hostile text that Qt were given would crash the test or
// fail it.
#include "platform/widgets/TestoRicco.h"
#include "storage/Messaggio.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/TestiOstili.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace zp::test {
namespace {

namespace u = utente;

// A window with a box of rich text and one of plain text, shown and active.
class TestoRiccoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* l = new QVBoxLayout(&finestra_);
        ricco_ = new TestoRicco(&finestra_);
        ricco_->setObjectName(QStringLiteral("RichTextBox1"));
        semplice_ = new TestoRicco(&finestra_);
        semplice_->setObjectName(QStringLiteral("TextBox1"));
        // Both boxes are the same class. Refusing rich text is the one setting that makes this a
        // plain-text box, so the tests can put the same data into either and compare what it
        // reads.
        semplice_->setAcceptRichText(false);
        l->addWidget(ricco_);
        l->addWidget(semplice_);
        finestra_.resize(500, 400);
        u::Attiva(&finestra_);
    }

    // A click on the box, and a few words typed at its end.
    void Scrivi(TestoRicco* casella, const QString& testo)
    {
        // The click goes to the viewport, which receives a scroll area's mouse events, while the
        // focus lands on the box itself. The ASSERT leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        u::Clic(casella->viewport());
        ASSERT_EQ(QApplication::focusWidget(), casella);
        // Ctrl+End, because the click may have put the cursor anywhere in the text already there.
        u::Premi(Qt::Key_End, Qt::ControlModifier);
        u::Digita(testo);
    }

    // Parent of both boxes, which are destroyed with it; the raw pointers below own nothing.
    QWidget finestra_;
    TestoRicco* ricco_ = nullptr;
    TestoRicco* semplice_ = nullptr;
};

// Walks the frame tree from the root and counts the frames that are tables, at every depth: a
// table inside a cell of another gives 2. The root frame is not a table, so a text without tables
// gives 0.
int TabelleIn(const QTextEdit* casella)
{
    int tabelle = 0;
    // A std::function rather than auto, since the lambda calls itself by name.
    const std::function<void(QTextFrame*)> conta = [&](QTextFrame* cornice) {
        tabelle += qobject_cast<QTextTable*>(cornice) ? 1 : 0;
        for (QTextFrame* figlio : cornice->childFrames())
            conta(figlio);
    };
    conta(casella->document()->rootFrame());
    return tabelle;
}

// The data dropped on the box where the mouse lets it go.
void Lascia(TestoRicco* casella, const QMimeData& dati)
{
    // Enter, move and drop go to the viewport in the order of a real drag. sendEvent delivers at
    // once and does not take the event, so events on the stack will do; the data stays the
    // caller's to delete.
    QWidget* area = casella->viewport();
    const QPointF punto = area->rect().bottomRight() - QPointF(5, 5);
    QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &entra);
    QDragMoveEvent muove(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &muove);
    QDropEvent lascia(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &lascia);
    QApplication::processEvents();
}

// Starts with the colon because Rifiuto joins it straight onto the reason.
const QString kDopo = QStringLiteral(": il programma non riesce a impaginarlo in tempi utili.");
// The advice follows the format that was judged, not the box: a million plain lines pasted into
// the rich box expect the shorter advice below.
const QString kPassoRicco =
    QStringLiteral("Copiarlo a parti più piccole, oppure copiarlo da un programma che lo dia come solo testo.");
const QString kPassoSemplice = QStringLiteral("Copiarlo a parti più piccole.");

// Builds the whole expected message: three parts separated by character 13, namely the heading,
// "Il testo " with the reason and kDopo, and the advice. The reason is decoded as UTF-8 because
// some hold accented letters, as in "più".
QString Rifiuto(const char* motivo, const QString& passo)
{
    return QStringLiteral("Impossibile incollare il testo.") + QChar(13) + QStringLiteral("Il testo ")
        + QString::fromUtf8(motivo) + kDopo + QChar(13) + passo;
}

TEST_F(TestoRiccoTest, WhatTheBoxCouldNotLayOutIsRefusedInOneMessagePastedOrDropped)
{
    struct Formato {
        const char* tipo; // "text/plain" through setText, "text/html" through setHtml
        QString dati;
    };
    struct Caso {
        const char* nome;
        bool ricco; // into the box of rich text
        std::vector<Formato> formati;
        QString rifiuto;
    };
    // Shared by two cases that differ only in the type name it is offered under. Each offers a
    // harmless "x" as plain text too, so falling back to that instead of refusing would change the
    // box and fail the test.
    const QString tabelle = Tabelle_una_nell_altra(20000);
    const QString rifiuto_tabelle = Rifiuto("ha tabelle una dentro l'altra su più di 12 livelli", kPassoRicco);
    const QString rifiuto_righe = Rifiuto("ha troppe righe e caratteri da impaginare", kPassoSemplice);
    // Each input is meant to pass one limit and stay clear of the others. "parola " has 7
    // characters, so 300000 / 7 + 1 = 42,858 copies make one paragraph of 300,006, over 262,144,
    // yet with a blank in every seven. The 70,000 letters pass the 65,536 allowed without a blank
    // but stay well below the paragraph limit. The million lines are 4 characters each, so only
    // their total weighs.
    const Caso casi[] = {
        {"20,000 nested tables", true, {{"text/html", tabelle}, {"text/plain", QStringLiteral("x")}}, rifiuto_tabelle},
        {"20,000 nested tables as the rich text of older Qt programs", true,
         {{"application/x-qrichtext", tabelle}, {"text/plain", QStringLiteral("x")}}, rifiuto_tabelle},
        {"lists 4,000 deep", true, {{"text/html", Ripeti_pezzo(QStringLiteral("<ul><li>a"), 4000)}},
         Rifiuto("ha più di 1.024 livelli di elementi uno dentro l'altro", kPassoRicco)},
        {"a million lines", false, {{"text/plain", Ripeti_pezzo(QStringLiteral("riga\n"), 1000000)}}, rifiuto_righe},
        {"a million lines into the rich box", true,
         {{"text/plain", Ripeti_pezzo(QStringLiteral("riga\n"), 1000000)}}, rifiuto_righe},
        {"a paragraph of 300,000 characters", false,
         {{"text/plain", Ripeti_pezzo(QStringLiteral("parola "), 300000 / 7 + 1)}},
         Rifiuto("ha un paragrafo di più di 262.144 caratteri", kPassoSemplice)},
        {"70,000 characters without a blank", false, {{"text/plain", QString(70000, QLatin1Char('a'))}},
         Rifiuto("ha più di 65.536 caratteri di seguito senza uno spazio", kPassoSemplice)},
    };
    for (const bool trascinato : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (trascinato ? ", dropped" : ", pasted"));
            TestoRicco* casella = c.ricco ? ricco_ : semplice_;
            // The boxes are reused by all the cases, pasted and dropped, so each starts from an
            // empty one.
            casella->clear();
            ASSERT_NO_FATAL_FAILURE(Scrivi(casella, QStringLiteral("Nota ")));
            // Kept as HTML, so that a change of formatting alone would show as well as a change of
            // text.
            const QString prima = casella->toHtml();
            auto* dati = new QMimeData;
            for (const Formato& f : c.formati) {
                if (QLatin1String(f.tipo) == QLatin1String("text/plain"))
                    dati->setText(f.dati);
                else if (QLatin1String(f.tipo) == QLatin1String("text/html"))
                    dati->setHtml(f.dati);
                else
                    dati->setData(QLatin1String(f.tipo), f.dati.toUtf8());
            }
            // A new recorder for each case, set up after the typing, so the count of 1 below
            // belongs to this paste or drop alone.
            MessaggiRegistrati messaggi;
            if (trascinato) {
                Lascia(casella, *dati);
                // A drop leaves the data with the test, whereas setMimeData in the other branch
                // hands it to the clipboard, which deletes it.
                delete dati;
            } else {
                QApplication::clipboard()->setMimeData(dati);
                u::Premi(Qt::Key_V, Qt::ControlModifier);
            }
            ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
            EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{c.rifiuto, 48, QStringLiteral("Errore")}));
            EXPECT_EQ(casella->toHtml(), prima);
        }
    }
    // The clipboard belongs to the whole application, so the huge text would otherwise still be
    // there for later tests.
    QApplication::clipboard()->clear();
}

TEST_F(TestoRiccoTest, ASanePasteGoesInAsTheBoxTakesItAndAMarkdownOfferedFirstIsNeverRead)
{
    const auto appunti = [] {
        auto* dati = new QMimeData;
        // 13 nested tables are one more than the 12 the refusal names. Were the Markdown read, it
        // would show as a message or as tables counted by TabelleIn.
        dati->setData(QStringLiteral("text/markdown"),
                      Tabelle_una_nell_altra(13, QStringLiteral("tabella")).toUtf8());
        dati->setHtml(QStringLiteral("<p><b>Gentile</b> condomino,<br>la assemblea è convocata.</p>"));
        dati->setText(QStringLiteral("Gentile condomino,\nla assemblea è convocata."));
        QApplication::clipboard()->setMimeData(dati);
    };
    MessaggiRegistrati messaggi;
    for (TestoRicco* casella : {ricco_, semplice_}) {
        SCOPED_TRACE(casella->objectName().toStdString());
        ASSERT_NO_FATAL_FAILURE(Scrivi(casella, QStringLiteral("Nota ")));
        appunti();
        u::Premi(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(TabelleIn(casella), 0);
        const QTextCursor gentile = casella->document()->find(QStringLiteral("Gentile"));
        ASSERT_FALSE(gentile.isNull());
        // One comparison for both boxes: bold must survive in the rich one, which reads the HTML,
        // and be absent from the plain one, which reads the text.
        EXPECT_EQ(gentile.charFormat().fontWeight() >= QFont::Bold, casella == ricco_);
        // The break comes from a br element in one box and from a newline in the other, so both
        // are brought to a newline before comparing.
        EXPECT_EQ(casella->toPlainText().replace(QChar::LineSeparator, u'\n'),
                  QStringLiteral("Nota Gentile condomino,\nla assemblea è convocata."));
    }
    // Data with HTML only gives a box of plain text nothing to read.
    semplice_->clear();
    ASSERT_NO_FATAL_FAILURE(Scrivi(semplice_, QStringLiteral("Nota")));
    auto* solo_html = new QMimeData;
    // The same tables are refused with a message in the rich box; silence here shows that the
    // plain box does not even judge HTML.
    solo_html->setHtml(Tabelle_una_nell_altra(20000));
    QApplication::clipboard()->setMimeData(solo_html);
    u::Premi(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(semplice_->toPlainText(), QStringLiteral("Nota"));
    QApplication::clipboard()->clear();
}

TEST_F(TestoRiccoTest, ABoxReadOnlyTakesNothingAndSaysNothing)
{
    ricco_->setPlainText(QStringLiteral("Registro"));
    ricco_->setReadOnly(true);
    u::Clic(ricco_->viewport());
    MessaggiRegistrati messaggi;
    auto* dati = new QMimeData;
    // Data that a writable rich box refuses with a message, so an empty recorder shows that
    // read-only is decided first, for the paste and for the drop.
    dati->setHtml(Tabelle_una_nell_altra(20000));
    dati->setText(QStringLiteral("x"));
    QApplication::clipboard()->setMimeData(dati);
    u::Premi(Qt::Key_V, Qt::ControlModifier);
    // The clipboard still owns this data, so it is not deleted after the drop.
    Lascia(ricco_, *QApplication::clipboard()->mimeData());
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(ricco_->toPlainText(), QStringLiteral("Registro"));
    QApplication::clipboard()->clear();
}

TEST_F(TestoRiccoTest, PicturesOfAPasteAreReadOnlyFromPlainFilesOfBoundedSize)
{
    TempDir dir;
    const QString cartella = QString::fromStdString(dir.path());
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString file_logo = cartella + QStringLiteral("logo.png");
    ASSERT_TRUE(logo.save(file_logo));
    const QString tubo = cartella + QStringLiteral("tubo");
    // Nothing ever writes to this pipe, so opening it for a plain read would block and hang the
    // test; /dev/zero, in turn, never reaches an end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(Scrivi(ricco_, QStringLiteral("Nota ")));
    auto* dati = new QMimeData;
    // The two-argument arg fills both places in one pass, so a percent sign in the first path
    // cannot be taken for a place to fill.
    dati->setHtml(QStringLiteral("<p>a<img src=\"/dev/zero\">b<img src=\"%1\">c<img src=\"%2\">d</p>")
                      .arg(tubo, QUrl::fromLocalFile(file_logo).toString()));
    QApplication::clipboard()->setMimeData(dati);
    MessaggiRegistrati messaggi;
    u::Premi(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    // Drawn: each picture is asked for; a device or a pipe is never read or waited on.
    ricco_->viewport()->grab();
    QTextDocument* d = ricco_->document();
    // Looked up by the same URL the HTML names; the size of 8 by 8 shows that the real file was
    // loaded.
    EXPECT_EQ(d->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(file_logo)).value<QImage>().size(),
              QSize(8, 8));
    for (const QString& nome : {QStringLiteral("/dev/zero"), tubo}) {
        const QImage segno = d->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>();
        EXPECT_FALSE(segno.isNull()) << "the mark of a missing picture: " << nome.toStdString();
        // A size other than the logo's tells the mark apart from a picture that was read.
        EXPECT_NE(segno.size(), QSize(8, 8));
    }
    // Each picture stands in the text as one replacement character. With the three removed, all
    // the letters around them remain: an unreadable picture does not stop the paste.
    EXPECT_EQ(d->toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("Nota abcd"));
    QApplication::clipboard()->clear();
}

} // namespace
} // namespace zp::test
