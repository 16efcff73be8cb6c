// The about box: its window, the mail links, the help and the update.
#include "mainwindow/ABOUT.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace zp {
namespace {

// Receives the links the program asks the system to open.
class LinkAperti : public QObject {
    Q_OBJECT

public:
    // Qt calls the slot by its name, so "apri" must stay a slot taking a QUrl. While this object
    // lives, mailto and file links end up in its list and no mail or help program starts.
    LinkAperti()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "apri");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "apri");
    }
    // The handlers are registered for the whole process, so both schemes are released here and
    // later tests do not find their links recorded by this object.
    ~LinkAperti() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    // In the order of opening; the tests read it by index.
    QList<QUrl> link;

public slots:
    void apri(const QUrl& url) { link << url; }
};

// Sends press and release straight to the widget, at its centre, without going through the screen.
// This works on a window that was never shown, and both events are handled before the function
// returns.
void Clic(QWidget* w, Qt::MouseButton tasto = Qt::LeftButton)
{
    const QPointF punto(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent premuto(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), tasto, tasto, Qt::NoModifier);
    QApplication::sendEvent(w, &premuto);
    // On release the button is named as the one that changed, but it is no longer among those held
    // down: hence NoButton.
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), tasto, Qt::NoButton,
                           Qt::NoModifier);
    QApplication::sendEvent(w, &rilasciato);
}

// Finds a child at any depth. A missing name is reported with EXPECT, since ASSERT cannot be used
// in a function that returns a value; the result is then null.
template <class T = QWidget>
T* Controllo(QWidget& finestra, const char* nome)
{
    auto* c = finestra.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

class AboutTest : public ::testing::Test {
protected:
    // The parameters and the system name are globals shared with the rest of the test program.
    // They are saved here and replaced by known values, so a test may change them freely.
    void SetUp() override
    {
        parametri_ = rec_param;
        versione_ = versione_windows;
        rec_param = Parametri{};
        versione_windows = QStringLiteral("Vista");
    }
    // Runs after a failed ASSERT too, so the globals are always put back.
    void TearDown() override
    {
        rec_param = parametri_;
        versione_windows = versione_;
    }
    Parametri parametri_;
    QString versione_;
};

TEST_F(AboutTest, WindowShowsTitleVersionAndLinks)
{
    ABOUT about;
    EXPECT_EQ(about.objectName(), QStringLiteral("ABOUT"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Zeplano 8"));
    struct Testo {
        const char* controllo;
        const char* testo;
    };
    for (const Testo& t : {Testo{"Label6", "Avvia la"}, Testo{"Label7", "GUIDA IN LINEA"},
                           Testo{"Label3", "Richiedi Assistenza!"}, Testo{"Label4", "Invia Suggerimento!"},
                           Testo{"Label1", "  Filename: zeplano8.exe"}, Testo{"Label2", "  Versione: 8.0.15"}})
        EXPECT_EQ(Controllo<QLabel>(about, t.controllo)->text(), QString::fromUtf8(t.testo)) << t.controllo;
    // simplified() turns line breaks and runs of blanks into single blanks, so the caption may be
    // broken over lines without failing here.
    EXPECT_EQ(Controllo<QLabel>(about, "Label5")->text().simplified(),
              QStringLiteral("Aggiorna via Internet il programma!"));
    EXPECT_EQ(Controllo<QPushButton>(about, "command1")->text(), QStringLiteral("OK"));
    EXPECT_FALSE(Controllo<QLabel>(about, "Label8")->text().isEmpty());
    EXPECT_FALSE(Controllo<QPlainTextEdit>(about, "Text1")->toPlainText().isEmpty());
    EXPECT_TRUE(Controllo<QPlainTextEdit>(about, "Text1")->isReadOnly());

    // The pictures show a hand over them; every control lies inside the window.
    for (const char* nome : {"Image1", "Image2", "Image3", "Image4"}) {
        QLabel* immagine = Controllo<QLabel>(about, nome);
        EXPECT_EQ(immagine->cursor().shape(), Qt::PointingHandCursor) << nome;
        EXPECT_FALSE(immagine->pixmap().isNull()) << nome;
    }
    // Only direct children: their geometry is in the window's own coordinates, while a deeper
    // child's would be relative to another parent.
    for (QWidget* figlio : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(about.rect().contains(figlio->geometry())) << figlio->objectName().toStdString();
}

// The captions of the links stand where the window places them (left and
// top in twips), whatever their pictures; the update caption in its box of
// 1455 by 855 twips.
TEST_F(AboutTest, TheLinkCaptionsStandAtTheirPlaces)
{
    ABOUT about;
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // There are 1440 twips to the inch. At 96 dpi a pixel is 15 twips: 480 gives 32, 2280 gives
    // 152, and 2408 gives 160.53, rounded to 161.
    const auto pixel = [dpi](int twips) { return qRound(twips * dpi / 1440.0); };
    struct Posto {
        const char* controllo;
        int left, top;
    };
    for (const Posto& p : {Posto{"Label3", 480, 2280}, Posto{"Label4", 4320, 2280}, Posto{"Label5", 2408, 2640},
                           Posto{"Label6", 2348, 240}, Posto{"Label7", 2588, 600}})
        EXPECT_EQ(Controllo<QLabel>(about, p.controllo)->pos(), QPoint(pixel(p.left), pixel(p.top))) << p.controllo;
    QLabel* aggiorna = Controllo<QLabel>(about, "Label5");
    // At least the box, not exactly: a wider font may need more room than the 97 by 57 pixels it
    // makes at 96 dpi.
    EXPECT_GE(aggiorna->width(), pixel(1455));
    EXPECT_GE(aggiorna->height(), pixel(855));
    for (const char* nome : {"Label3", "Label4", "Label5"}) {
        QLabel* etichetta = Controllo<QLabel>(about, nome);
        EXPECT_GE(etichetta->width(), etichetta->sizeHint().width()) << nome;
    }
}

TEST_F(AboutTest, OpensCentredOnTheScreenAndOkClosesIt)
{
    ABOUT about;
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    // One pixel of tolerance, because the centre of an even width or height falls between two
    // pixels.
    EXPECT_NEAR(about.geometry().center().x(), schermo.center().x(), 1);
    EXPECT_NEAR(about.geometry().center().y(), schermo.center().y(), 1);

    // Queued before exec(), which blocks until the dialog closes; the click is delivered once the
    // dialog's own event loop runs.
    QTimer::singleShot(0, [&] { zp::test::Clicca(Controllo<QPushButton>(about, "command1")); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutTest, MailPicturesOpenTheMailLinks)
{
    LinkAperti aperti;
    ABOUT about;
    Clic(Controllo(about, "Image2"));
    Clic(Controllo(about, "Image4"));
    ASSERT_EQ(aperti.link.size(), 2);
    // The encoded form is compared, with each blank as %20. The assistance link keeps an empty
    // body field, while the suggestion link has no body at all.
    EXPECT_EQ(aperti.link[0].toEncoded(),
              QByteArray("mailto:assistenza@dorvane.it?subject=Richiesta%20assistenza%20per%20Zeplano%208&body="));
    EXPECT_EQ(aperti.link[1].toEncoded(),
              QByteArray("mailto:suggerimenti@dorvane.it?subject=Invio%20suggerimento%20per%20Zeplano%208"));
}

TEST_F(AboutTest, OnlyALeftClickOnAPictureActs)
{
    LinkAperti aperti;
    test::MessaggiRegistrati messaggi;
    ABOUT about;
    // The captions beside the pictures do not act, even on a left click.
    for (const char* nome : {"Label3", "Label4", "Label5", "Label6", "Label7"})
        Clic(Controllo(about, nome));
    for (const char* nome : {"Image1", "Image2", "Image3", "Image4"}) {
        Clic(Controllo(about, nome), Qt::RightButton);
        Clic(Controllo(about, nome), Qt::MiddleButton);
    }
    // Both records are needed: two pictures open links, while the help and update pictures can
    // answer with a message.
    EXPECT_TRUE(aperti.link.isEmpty());
    EXPECT_TRUE(messaggi.vuoto());
}

TEST(LinkEmail, SubjectAndBodyCannotBreakTheLink)
{
    struct Caso {
        const char* oggetto;
        const char* corpo;
    };
    // Characters with a meaning of their own in a link: & and = separate fields, # starts a
    // fragment, % starts an escape. Line breaks and letters outside ASCII must survive too.
    const Caso casi[] = {
        {"Richiesta assistenza per Zeplano 8", ""},
        {"a&body=iniettato&cc=altri@esempio.it", "x&subject=altro"},
        {"100% + 50# ?", "riga 1\r\nriga 2"},
        {"Città, perché è così", "àèìòù €"},
    };
    for (const Caso& c : casi) {
        const QString oggetto = QString::fromUtf8(c.oggetto);
        const QString corpo = QString::fromUtf8(c.corpo);
        const QUrl link = Link_email(QStringLiteral("assistenza@dorvane.it"), oggetto, corpo);
        ASSERT_TRUE(link.isValid()) << c.oggetto;
        EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(link.path(), QStringLiteral("assistenza@dorvane.it"));
        EXPECT_FALSE(link.hasFragment()) << c.oggetto;
        // Read back as a mail program reads it: two fields, as written.
        const QUrlQuery campi(QUrl::fromEncoded(link.toEncoded()));
        const auto voci = campi.queryItems(QUrl::FullyDecoded);
        // In the second case, unescaped & signs would give five fields: subject, body, cc, body
        // and subject again. The check is fatal because the entries are indexed below.
        ASSERT_EQ(voci.size(), 2) << c.oggetto;
        EXPECT_EQ(voci[0].first, QStringLiteral("subject"));
        EXPECT_EQ(voci[0].second, oggetto);
        EXPECT_EQ(voci[1].first, QStringLiteral("body"));
        EXPECT_EQ(voci[1].second, corpo);
        // No blank or plus sign left as it is: every mail program reads the same.
        EXPECT_FALSE(link.toEncoded().contains(' '));
        // QUrlQuery keeps a plus sign as it is, but some mail programs read it as a blank, so it
        // must be escaped.
        EXPECT_FALSE(link.toEncoded().contains('+'));
    }
    // No body leaves the field out; an empty body, as in the first case above, keeps it.
    EXPECT_FALSE(Link_email(QStringLiteral("a@b.it"), QStringLiteral("x"), std::nullopt).toEncoded().contains("body"));
}

TEST_F(AboutTest, HelpFileByTheSystemName)
{
    const QDir cartella(QCoreApplication::applicationDirPath());
    versione_windows = QStringLiteral("Vista");
    EXPECT_EQ(ABOUT::File_guida(), cartella.filePath(QStringLiteral("condo.chm")));
    // Any name other than "Vista" tried here, the empty one included, gives the older help format.
    for (const char* altro : {"Windows XP", "Windows 2000", ""}) {
        versione_windows = QString::fromLatin1(altro);
        EXPECT_EQ(ABOUT::File_guida(), cartella.filePath(QStringLiteral("condo.HLP"))) << altro;
    }
}

TEST_F(AboutTest, MissingHelpFileIsReported)
{
    // A precondition: with a help file beside the test program, the click would open it instead of
    // showing the message.
    ASSERT_FALSE(QFile::exists(ABOUT::File_guida()));
    LinkAperti aperti;
    test::MessaggiRegistrati messaggi;
    ABOUT about;
    Clic(Controllo(about, "Image1"));
    ASSERT_EQ(messaggi.conta(), 1);
    // The outer parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(messaggi.ultimo(),
              (test::MessaggioRegistrato{QStringLiteral("Il file della guida non è disponibile."), 48,
                                         QStringLiteral("Guida in linea"), 0}));
    EXPECT_TRUE(aperti.link.isEmpty());
}

TEST_F(AboutTest, PresentHelpFileIsOpened)
{
    // An empty file is enough, since only its presence matters to the click.
    QFile guida(ABOUT::File_guida());
    ASSERT_TRUE(guida.open(QIODevice::WriteOnly));
    guida.close();
    LinkAperti aperti;
    test::MessaggiRegistrati messaggi;
    {
        ABOUT about;
        Clic(Controllo(about, "Image1"));
    }
    // Removed before the checks: a fatal failure below would otherwise leave the file behind and
    // upset the test of the missing help file.
    QFile::remove(ABOUT::File_guida());
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_EQ(aperti.link.size(), 1);
    EXPECT_EQ(aperti.link[0], QUrl::fromLocalFile(ABOUT::File_guida()));
}

TEST_F(AboutTest, UpdatePictureSaysWhenThereIsNoUpdate)
{
    test::MessaggiRegistrati messaggi;
    ABOUT about;
    Clic(Controllo(about, "Image3"));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(), (test::MessaggioRegistrato{
                                     QStringLiteral("Non sono disponibili aggiornamenti del programma."), 64, QString(), 0}));
}

TEST_F(AboutTest, BackgroundStyleTakesTheMainWindowsPicture)
{
    // The main window and its picture must exist before the about box is built, as the box takes
    // its background while it is constructed. Each style below therefore builds a new one.
    auto principale = std::make_unique<MDIForm1>();
    QPixmap sfondo(16, 16);
    sfondo.fill(QColor(0xD7, 0xF0, 0xF7));
    principale->PictureX()->setPixmap(sfondo);

    // With style 0 the picture is ignored, though the main window has one.
    rec_param.stile_sfondo = 0;
    {
        ABOUT about;
        EXPECT_FALSE(about.autoFillBackground());
        EXPECT_EQ(about.palette().brush(QPalette::Window).style(), Qt::SolidPattern);
    }
    rec_param.stile_sfondo = 2;
    {
        ABOUT about;
        EXPECT_TRUE(about.autoFillBackground());
        const QBrush pennello = about.palette().brush(QPalette::Window);
        EXPECT_EQ(pennello.style(), Qt::TexturePattern);
        // Compared as images, because QPixmap offers no comparison of its pixels.
        EXPECT_EQ(pennello.texture().toImage(), sfondo.toImage());
    }
}

} // namespace
} // namespace zp

#include "ABOUTTest.moc"
