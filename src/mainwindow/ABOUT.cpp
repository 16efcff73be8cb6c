/*
 * Builds the about window and carries out what its pictures do when clicked. The constructor
 * places labels, notice and button at coordinates in twips, which Pixel turns into pixels; the
 * link pictures are painted here at a fixed size instead of being loaded from files. A left click
 * passes from the mouse handlers of ImmagineLink through the signal cliccata to an Image handler,
 * which opens the help file, hands a mail link to the desktop or asks for an update. The help
 * file's name depends on versione_windows, which the start-up must have set before. The final
 * width needs the labels in place, so centring comes last.
 */
#include "mainwindow/ABOUT.h"
#include "platform/Aggiornamenti.h"

#include "storage/Sfondo.h"

#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace zp {

namespace {

// Also the title passed to the update call in Image3_Click, so a change here shows in more than
// the window's caption.
const QString kTitolo = QStringLiteral("Zeplano 8");

const QString kAvvisoLegale = QStringLiteral(
    "Zeplano 8 - Amministrazione di condomini\r\n"
    "\r\n"
    "Questo programma è tutelato dalle leggi sul diritto d'autore e dai trattati internazionali. "
    "La riproduzione o la distribuzione non autorizzata del programma, o di una sua parte, "
    "è perseguibile civilmente e penalmente nella misura massima consentita dalla legge.\r\n"
    "\r\n"
    "Il programma è concesso in licenza d'uso, non venduto.");

const QString kAutore = QStringLiteral("Realizzato da Dorvane - Tutti i diritti riservati");

// Pixels of a measure in twips on the screen (1440 twips to the inch).
int Pixel(int twips)
{
    // With no primary screen the measure falls back to 96 dots per inch. At that density 6375
    // twips give 6375 * 96 / 1440 = 425 pixels.
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const double dpi = schermo != nullptr ? schermo->logicalDotsPerInchX() : 96.0;
    return qRound(twips * dpi / 1440.0);
}


// --- The four pictures, drawn at the size of the window's pictures --------------

constexpr int kLato = 48;

QPixmap Tela()
{
    QPixmap p(kLato, kLato);
    // A new pixmap has undefined contents: without this fill, whatever the drawing leaves
    // uncovered could show as noise instead of the window's background.
    p.fill(Qt::transparent);
    return p;
}

QPixmap Immagine_guida()
{
    QPixmap p = Tela();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient sfumatura(QPointF(18, 16), 30);
    sfumatura.setColorAt(0, QColor(110, 170, 240));
    sfumatura.setColorAt(1, QColor(20, 80, 170));
    g.setBrush(sfumatura);
    g.setPen(QPen(QColor(10, 50, 120), 1.5));
    g.drawEllipse(QRectF(3, 3, 42, 42));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(32);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(3, 3, 42, 42), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

// An envelope in the colour carta, with a round badge of colour segno in the corner that carries
// simbolo; the badge is drawn last so that it covers the envelope's edge.
QPixmap Immagine_busta(const QColor& carta, const QColor& segno, const QString& simbolo)
{
    QPixmap p = Tela();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF busta(3, 11, 42, 28);
    g.setPen(QPen(QColor(90, 70, 30), 1.5));
    g.setBrush(carta);
    g.drawRoundedRect(busta, 2, 2);
    QPainterPath lembo;
    lembo.moveTo(busta.topLeft());
    // The tip of the flap lies on the middle of the envelope, 16 below its top edge: at (24, 27)
    // on the 48 by 48 canvas.
    lembo.lineTo(busta.center().x(), busta.top() + 16);
    lembo.lineTo(busta.topRight());
    // The flap is an open path, which a brush would fill as if it were closed; only its two
    // strokes are wanted.
    g.setBrush(Qt::NoBrush);
    g.drawPath(lembo);
    // The badge in the corner tells the two mails apart.
    g.setPen(QPen(Qt::white, 1.5));
    g.setBrush(segno);
    g.drawEllipse(QRectF(27, 25, 20, 20));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(27, 25, 20, 20), Qt::AlignCenter, simbolo);
    return p;
}

QPixmap Immagine_aggiornamento()
{
    QPixmap p = Tela();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A globe...
    const QRectF globo(6, 6, 36, 36);
    QRadialGradient mare(QPointF(18, 16), 30);
    mare.setColorAt(0, QColor(140, 200, 250));
    mare.setColorAt(1, QColor(30, 110, 190));
    g.setBrush(mare);
    g.setPen(QPen(QColor(20, 70, 130), 1.2));
    g.drawEllipse(globo);
    g.setBrush(Qt::NoBrush);
    // A narrower ellipse of the globe's full height serves as two meridians; the lines after it
    // are the equator and two parallels. At 9 above or below the centre the circle of radius 18 is
    // about 31 wide, so lines from 9 to 39 stay inside its outline.
    g.drawEllipse(QRectF(16, 6, 16, 36));
    g.drawLine(QPointF(6, 24), QPointF(42, 24));
    g.drawLine(QPointF(9, 15), QPointF(39, 15));
    g.drawLine(QPointF(9, 33), QPointF(39, 33));
    // ...with a green arrow going round it.
    QPen freccia(QColor(30, 150, 50), 4, Qt::SolidLine, Qt::RoundCap);
    g.setPen(freccia);
    // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock: the arc
    // starts at 30 degrees, at the upper right, and runs 240 degrees to the bottom. The arrowhead
    // below is placed by hand at the starting end, so the two must be moved together.
    g.drawArc(QRectF(2, 2, 44, 44), 30 * 16, 240 * 16);
    QPainterPath punta;
    punta.moveTo(36, 2);
    punta.lineTo(47, 10);
    punta.lineTo(34, 16);
    punta.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 150, 50));
    g.drawPath(punta);
    return p;
}

QPixmap Immagine_suggerimento()
{
    QPixmap p = Tela();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A light bulb.
    QRadialGradient luce(QPointF(20, 15), 22);
    luce.setColorAt(0, QColor(255, 255, 200));
    luce.setColorAt(1, QColor(250, 200, 30));
    g.setBrush(luce);
    g.setPen(QPen(QColor(150, 110, 0), 1.5));
    QPainterPath bulbo;
    bulbo.addEllipse(QRectF(10, 3, 28, 28));
    bulbo.addRect(QRectF(17, 26, 14, 8));
    // The circle reaches down to 31 and the neck starts at 26, so they overlap. Merged into one
    // outline they fill evenly; left as two shapes, the default odd-even rule would leave the
    // overlap empty and draw the inner edges.
    g.drawPath(bulbo.simplified());
    g.setBrush(QColor(150, 150, 150));
    g.setPen(QPen(QColor(80, 80, 80), 1));
    g.drawRoundedRect(QRectF(16, 34, 16, 9), 2, 2);
    g.drawLine(QPointF(16, 37), QPointF(32, 37));
    g.drawLine(QPointF(16, 40), QPointF(32, 40));
    g.setPen(QPen(QColor(250, 170, 0), 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(3, 17), QPointF(7, 17));
    g.drawLine(QPointF(41, 17), QPointF(45, 17));
    g.drawLine(QPointF(8, 5), QPointF(11, 8));
    g.drawLine(QPointF(40, 5), QPointF(37, 8));
    return p;
}

// Opens a link through the user's program for it; failures are not reported.
void Apri_link(const QUrl& link)
{
    QDesktopServices::openUrl(link);
}

} // namespace

// --- Mail links ------------------------------------------------------------------

QUrl Link_email(const QString& indirizzo, const QString& oggetto, const std::optional<QString>& corpo)
{
    // Percent-encoding leaves only ASCII, so the conversion from Latin-1 loses nothing, accented
    // letters included. A subject "Zeplano 8" becomes "subject=Zeplano%208".
    QString campi = QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(oggetto));
    if (corpo)
        campi += QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(*corpo));
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(indirizzo);
    // The fields are encoded already, and strict mode takes them as they stand, without the
    // corrections of the tolerant mode.
    link.setQuery(campi, QUrl::StrictMode);
    return link;
}

void Email_assistenza()
{
    // A string as third argument, unlike std::nullopt, makes the link carry a body field.
    Apri_link(Link_email(kIndirizzoAssistenza, QStringLiteral("Richiesta assistenza per Zeplano 8"), QString()));
}

void Email_suggerimento()
{
    // With std::nullopt the link has the subject alone.
    Apri_link(Link_email(kIndirizzoSuggerimenti, QStringLiteral("Invio suggerimento per Zeplano 8"), std::nullopt));
}

// --- Pictures that act as links ------------------------------------------------

ImmagineLink::ImmagineLink(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ImmagineLink::mousePressEvent(QMouseEvent* evento)
{
    // Pressing another button clears the mark, so a left press followed by a right one no longer
    // counts as a click.
    premuta_ = evento->button() == Qt::LeftButton;
    QLabel::mousePressEvent(evento);
}

void ImmagineLink::mouseReleaseEvent(QMouseEvent* evento)
{
    // The release reaches this widget even when the pointer has left it, so the position is
    // checked too: dragging off the picture before letting go cancels the click. On a picture 48
    // pixels wide, a release at x = 50 does nothing.
    const bool click = premuta_ && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
    premuta_ = false;
    QLabel::mouseReleaseEvent(evento);
    // Emitted last, when the mark is cleared and the label has handled the event, because the
    // connected handler may open a message and hold control for a while.
    if (click)
        emit cliccata();
}

// --- The window ------------------------------------------------------------------

ABOUT::ABOUT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ABOUT"));
    setWindowTitle(kTitolo);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(Pixel(6375), Pixel(7455));

    auto immagine = [this](const char* nome, const QPixmap& figura, int left, int top) {
        auto* i = new ImmagineLink(this);
        i->setObjectName(QLatin1String(nome));
        i->setPixmap(figura);
        // Only the position follows the screen's density; the size is the pixmap's own, so the
        // drawing is neither stretched nor cut.
        i->setGeometry(Pixel(left), Pixel(top), figura.width(), figura.height());
        return i;
    };
    image1_ = immagine("Image1", Immagine_guida(), 1508, 360);
    image2_ = immagine("Image2", Immagine_busta(QColor(255, 248, 220), QColor(200, 40, 40), QStringLiteral("?")),
                       600, 1560);
    image3_ = immagine("Image3", Immagine_aggiornamento(), 2678, 1680);
    image4_ = immagine("Image4", Immagine_suggerimento(), 4680, 1560);
    connect(image1_, &ImmagineLink::cliccata, this, &ABOUT::Image1_Click);
    connect(image2_, &ImmagineLink::cliccata, this, &ABOUT::Image2_Click);
    connect(image3_, &ImmagineLink::cliccata, this, &ABOUT::Image3_Click);
    connect(image4_, &ImmagineLink::cliccata, this, &ABOUT::Image4_Click);

    Etichetta("Label6", QStringLiteral("Avvia la"), 2348, 240, 14.25);
    Etichetta("Label7", QStringLiteral("GUIDA IN LINEA"), 2588, 600, 14.25);
    Etichetta("Label3", QStringLiteral("Richiedi Assistenza!"), 480, 2280, 11.25);
    // Kept in a variable because its right edge decides the window's final width below.
    QLabel* label4 = Etichetta("Label4", QStringLiteral("Invia Suggerimento!"), 4320, 2280, 11.25);

    // "Aggiorna via Internet il programma!" on three lines in its box of
    // 1455 by 855 twips, each line centred, as its blanks set them; never
    // narrower than its longest line.
    QLabel* label5 = Etichetta("Label5", QStringLiteral("Aggiorna\nvia Internet\nil programma!"), 2408, 2640, 11.25);
    label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label5->resize(std::max(Pixel(1455), label5->sizeHint().width()), std::max(Pixel(855), label5->sizeHint().height()));

    // The caption at the right stays within the box, however wide its font
    // draws it.
    setFixedSize(std::max(Pixel(6375), label4->geometry().right() + 1 + Pixel(120)), Pixel(7455));

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setPlainText(kAvvisoLegale);
    text1_->setReadOnly(true);
    // The notice ends at 3480 + 2655 = 6135 twips, just above the author's line at 6240; longer
    // text scrolls inside the box.
    text1_->setGeometry(Pixel(120), Pixel(3480), Pixel(6015), Pixel(2655));

    QLabel* label8 = Etichetta("Label8", kAutore, 240, 6240, 0);
    label8->setWordWrap(false);
    Etichetta("Label1", QStringLiteral("  Filename: zeplano8.exe"), 120, 6600, 0);
    Etichetta("Label2", QStringLiteral("  Versione: 8.0.15"), 120, 6960, 0);

    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command1_->setGeometry(Pixel(4800), Pixel(6840), Pixel(1095), Pixel(375));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &ABOUT::command1_Click);

    // The background style of the windows, when one is chosen.
    ApplicaSfondo(this);

    // Done after the last change of size, since the centred position depends on it.
    Centra_sullo_schermo(*this);
}

// Makes a label owned by the window, at a position in twips. A size in points above zero selects
// bold Arial; zero keeps the font the label has by default.
QLabel* ABOUT::Etichetta(const char* nome, const QString& testo, int left, int top, double punti)
{
    auto* etichetta = new QLabel(testo, this);
    etichetta->setObjectName(QLatin1String(nome));
    if (punti > 0) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(punti);
        f.setBold(true);
        etichetta->setFont(f);
    }
    // Must follow the choice of font: the label takes the size its text needs in that font, and
    // the constructor reads this geometry for the window's width.
    etichetta->adjustSize();
    etichetta->move(Pixel(left), Pixel(top));
    return etichetta;
}

QString ABOUT::File_guida()
{
    // The start-up fills versione_windows from Versione_windows(), whose fixed arguments give
    // "Vista", so after it the name is "condo.chm".
    const QString nome = versione_windows == QLatin1String("Vista") ? QStringLiteral("condo.chm")
                                                                     : QStringLiteral("condo.HLP");
    return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
}

void ABOUT::Image1_Click()
{
    // Inside the class this name means the static member, not the function File_guida of the
    // start-up. A missing file and a failed opening get separate messages.
    const QString guida = File_guida();
    if (!QFileInfo::exists(guida)) {
        Messaggio(QStringLiteral("Il file della guida non è disponibile."), 48, QStringLiteral("Guida in linea"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guida)))
        Messaggio(QStringLiteral("Non è stato possibile aprire il file della guida."), 48,
                  QStringLiteral("Guida in linea"));
}

void ABOUT::Image2_Click()
{
    Email_assistenza();
}

void ABOUT::Image3_Click()
{
    // Trailing slashes are removed but the last character stays: "/opt/zeplano/" would become
    // "/opt/zeplano", while "/" remains "/".
    QString cartella = QCoreApplication::applicationDirPath();
    while (cartella.size() > 1 && cartella.endsWith(QLatin1Char('/')))
        cartella.chop(1);
    // Any false result is told as no update being available; after a true one nothing more is
    // shown here.
    if (!DorvaneLiveUpdate(kCodiceProdottoAggiornamenti, kTitolo, cartella))
        Messaggio(QStringLiteral("Non sono disponibili aggiornamenti del programma."), 64, QString());
}

void ABOUT::Image4_Click()
{
    Email_suggerimento();
}

void ABOUT::command1_Click()
{
    // Closes the dialog with the accepted result, which ends a modal exec().
    accept();
}

} // namespace zp
