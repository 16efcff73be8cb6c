#include "storage/MESSAGG.h"

#include "storage/Sfondo.h"

#include "storage/Messaggio.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zp {

namespace {

// Initial layout of the window, in twips. The outer width of the window is
// its client width plus the borders.
constexpr int kBordi = 120;
constexpr int kAltezzaInterna = 2145;
constexpr int kLabelLeft = 960;
constexpr int kLabelTop = 480;
constexpr int kBottoniTop = 1560;
constexpr int kBottoniAltezza = 375;
constexpr int kCommand1Larghezza = 1335;
constexpr int kCommand2Larghezza = 1230;
constexpr int kCommand3Larghezza = 1215;
constexpr int kImmagineLeft = 240;
constexpr int kImmagineTop = 360;
constexpr int kImmagineLato = 540;
// Space kept between the last line of the prompt and the buttons.
constexpr int kStaccoBottoni = 90;

const QColor kSfondo(237, 237, 232);

// Draws one of the four icons, square, `lato` pixels a side.
QPixmap DisegnaIcona(IconaMessaggio icona, int lato, qreal rapporto)
{
    QPixmap pm(QSize(lato, lato) * rapporto);
    pm.setDevicePixelRatio(rapporto);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = lato / 36.0;   // drawn on a 36 by 36 grid
    p.scale(s, s);

    auto fumetto = [&p]() {
        // Speech bubble: a white oval with a blue rim and a tail below left.
        QPainterPath path;
        path.addEllipse(QRectF(2, 2, 32, 26));
        QPainterPath coda;
        coda.moveTo(9, 22);
        coda.lineTo(6, 34);
        coda.lineTo(17, 26);
        coda.closeSubpath();
        path = path.united(coda);
        p.setPen(QPen(QColor(40, 90, 170), 1.6));
        QLinearGradient g(0, 2, 0, 30);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(220, 232, 250));
        p.setBrush(g);
        p.drawPath(path);
    };

    switch (icona) {
    case IconaMessaggio::Avviso: {
        QPainterPath tri;
        tri.moveTo(18, 2.5);
        tri.lineTo(34.5, 32.5);
        tri.lineTo(1.5, 32.5);
        tri.closeSubpath();
        QLinearGradient g(0, 2, 0, 33);
        g.setColorAt(0, QColor(255, 236, 110));
        g.setColorAt(1, QColor(245, 190, 20));
        p.setPen(QPen(QColor(120, 90, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        QPainterPath barra;
        barra.moveTo(16.2, 11);
        barra.lineTo(19.8, 11);
        barra.lineTo(19, 24);
        barra.lineTo(17, 24);
        barra.closeSubpath();
        p.drawPath(barra);
        p.drawEllipse(QRectF(16.2, 26, 3.6, 3.6));
        break;
    }
    case IconaMessaggio::Informazione: {
        fumetto();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 170));
        p.drawEllipse(QRectF(16.1, 6, 3.8, 3.8));
        p.drawRoundedRect(QRectF(16.3, 11.5, 3.4, 13), 1, 1);
        break;
    }
    case IconaMessaggio::Domanda: {
        fumetto();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(21);
        p.setFont(f);
        p.setPen(QColor(30, 80, 170));
        p.drawText(QRectF(2, 2, 32, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case IconaMessaggio::Errore: {
        QRadialGradient g(QPointF(14, 12), 20);
        g.setColorAt(0, QColor(240, 90, 80));
        g.setColorAt(1, QColor(190, 20, 20));
        p.setPen(QPen(QColor(120, 0, 0), 1.4));
        p.setBrush(g);
        p.drawEllipse(QRectF(2, 2, 32, 32));
        p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(24, 24));
        p.drawLine(QPointF(24, 12), QPointF(12, 24));
        break;
    }
    }
    return pm;
}

// Lays the prompt out at the width, lines one below the other from the top;
// returns the height taken.
qreal Disponi(QTextLayout& layout, qreal larghezza)
{
    qreal y = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine riga = layout.createLine();
        if (!riga.isValid())
            break;
        riga.setLineWidth(larghezza);
        riga.setPosition(QPointF(0, y));
        y += riga.height();
    }
    layout.endLayout();
    return y;
}

void PreparaLayout(QTextLayout& layout, const QLabel& etichetta)
{
    QString testo = TestoPerVisualizzazione(etichetta.text());
    testo.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(testo);
    layout.setFont(etichetta.font());
    QTextOption opzioni(etichetta.alignment());
    opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opzioni);
}

} // namespace

FasciaMessaggio FasciaPerLarghezza(int w)
{
    FasciaMessaggio f;
    if (w < 6750)
        f = {4785, kLabelLeft, 3375, 480, 1665, 1050, 2385, false};
    else if (w < 18000)
        f = {6795, kLabelLeft, 5295, 300, 2670, 2062, 3397, false};
    else if (w < 27000)
        f = {9015, kLabelLeft, 7575, 360, 3780, 3172, 4507, false};
    else
        f = {11235, kLabelLeft, 9855, 240, 4890, 4282, 5617, false};
    if (w < 2800) {
        f.label_left = 1;
        f.label_larghezza = 4780;
        f.centrato = true;
    }
    return f;
}

AspettoStile AspettoPerStile(int16_t stile)
{
    const QString si = QStringLiteral("SI");
    const QString no = QStringLiteral("NO");
    switch (stile) {
    case 16: return {false, false, si, no, IconaMessaggio::Errore};
    case 64: return {false, false, si, no, IconaMessaggio::Informazione};
    case 4:
    case 36: return {true, false, si, no, IconaMessaggio::Domanda};
    case 292: return {true, true, si, no, IconaMessaggio::Domanda};
    case 308: return {true, true, si, no, IconaMessaggio::Avviso};
    case 65:
        return {true, false, QStringLiteral("OK"), QStringLiteral("Annulla"), IconaMessaggio::Avviso};
    default: // 48 and every style the window does not know
        return {false, false, si, no, IconaMessaggio::Avviso};
    }
}

int16_t RispostaAffermativa(int16_t stile)
{
    return AspettoPerStile(stile).due_bottoni ? 6 : 1;
}

QFont CarattereMessaggio()
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    return f;
}

QString TestoPerVisualizzazione(const QString& testo)
{
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int LarghezzaTestoTwips(const QString& testo, const QFont& carattere, double dpi)
{
    const QFontMetricsF fm(carattere);
    qreal massima = 0;
    const QStringList righe = TestoPerVisualizzazione(testo).split(QLatin1Char('\n'));
    for (const QString& riga : righe)
        massima = std::max(massima, fm.horizontalAdvance(riga));
    return static_cast<int>(std::lround(std::ceil(massima) * 1440.0 / dpi));
}

void RipristinaPuntatore()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

EtichettaMessaggio::EtichettaMessaggio(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

int EtichettaMessaggio::altezzaTesto(int larghezza) const
{
    QTextLayout layout;
    PreparaLayout(layout, *this);
    return static_cast<int>(std::ceil(Disponi(layout, larghezza)));
}

void EtichettaMessaggio::paintEvent(QPaintEvent*)
{
    QTextLayout layout;
    PreparaLayout(layout, *this);
    Disponi(layout, width());
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    layout.draw(&p, QPointF(0, 0));
}

MESSAGG::MESSAGG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MESSAGG"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(CarattereMessaggio());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSfondo);
    setPalette(pal);
    setAutoFillBackground(true);
    // With a background style chosen in the settings, the message takes the
    // windows' background picture.
    ApplicaSfondo(this);
    dpi_ = logicalDpiX() > 0 ? logicalDpiX() : 96.0;

    // Every message beeps once when it opens.
    Beep();

    messaggio_risposta = 0;
    RipristinaPuntatore();

    label1_ = new EtichettaMessaggio(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setText(messaggio_testo);

    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setTextFormat(Qt::PlainText);
    label2_->setText(TestoPerVisualizzazione(messaggio_testo));
    label2_->hide();

    const char* nomi_immagini[4] = {"Image1", "Image2", "Image3", "Image4"};
    const IconaMessaggio icone[4] = {IconaMessaggio::Avviso, IconaMessaggio::Informazione,
                                     IconaMessaggio::Domanda, IconaMessaggio::Errore};
    const AspettoStile aspetto = AspettoPerStile(messaggio_stile);
    for (int i = 0; i < 4; ++i) {
        immagini_[i] = new QLabel(this);
        immagini_[i]->setObjectName(QLatin1String(nomi_immagini[i]));
        immagini_[i]->setGeometry(pixel(kImmagineLeft), pixel(kImmagineTop),
                                  pixel(kImmagineLato), pixel(kImmagineLato));
        immagini_[i]->setPixmap(DisegnaIcona(icone[i], pixel(kImmagineLato), devicePixelRatioF()));
        immagini_[i]->setVisible(icone[i] == aspetto.icona);
    }

    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(aspetto.caption2, this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(aspetto.caption3, this);
    command3_->setObjectName(QStringLiteral("Command3"));
    connect(command1_, &QPushButton::clicked, this, [this] { premuto(1); });
    connect(command2_, &QPushButton::clicked, this, [this] { premuto(6); });
    connect(command3_, &QPushButton::clicked, this, [this] { premuto(7); });

    setWindowTitle(messaggio_titolo.isEmpty() ? kTitoloProgramma : messaggio_titolo);

    // Buttons by style; the button that starts with the focus comes first in
    // the tab order.
    command1_->setVisible(!aspetto.due_bottoni);
    command2_->setVisible(aspetto.due_bottoni);
    command3_->setVisible(aspetto.due_bottoni);
    QPushButton* fuoco = command1_;
    if (aspetto.due_bottoni) {
        fuoco = aspetto.fuoco_su_no ? command3_ : command2_;
        QPushButton* altro = aspetto.fuoco_su_no ? command2_ : command3_;
        setTabOrder(fuoco, altro);
    }
    fuoco->setFocus(Qt::OtherFocusReason);

    // Width by the prompt's widest line.
    larghezza_testo_ = LarghezzaTestoTwips(messaggio_testo, font(), dpi_);
    fascia_ = FasciaPerLarghezza(larghezza_testo_);
    label2_->setGeometry(pixel(kLabelLeft), 0, pixel(larghezza_testo_),
                         QFontMetrics(font()).height());
    label1_->setAlignment(fascia_.centrato ? (Qt::AlignHCenter | Qt::AlignTop)
                                           : (Qt::AlignLeft | Qt::AlignTop));

    // The window's frame is not known until it is shown: its size is taken
    // as the style gives a title bar and a border, and measured again then.
    const int bordo = std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    cornice_ = QSize(2 * bordo, 2 * bordo
                                    + std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this),
                                               2 * QFontMetrics(font()).height()));
    Disponi();
    centra();
}

QRect MESSAGG::areaSchermo() const
{
    const QScreen* schermo = screen();
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry() : QRect();
}

void MESSAGG::Disponi()
{
    // The room the screen leaves the window inside its frame.
    const QRect area = areaSchermo();
    const QSize massima = area.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : area.size() - cornice_;

    // The band's width, no wider than the screen: the prompt then wraps in
    // a narrower label and the buttons stay in the middle.
    const int larghezza_fascia = pixel(fascia_.larghezza_finestra - kBordi);
    const int label_fascia = pixel(fascia_.label_larghezza);
    const int label_left = pixel(fascia_.label_left);
    const int label_top = pixel(fascia_.label_top);
    int larghezza = std::clamp(larghezza_fascia, 1, std::max(1, massima.width()));
    int label_larghezza = std::max(1, label_fascia - (larghezza_fascia - larghezza));

    // A prompt with more lines than fit above the buttons makes the window
    // taller, the buttons moving down with it, so no line is lost; one
    // taller than the screen allows scrolls in its place, the buttons
    // staying on screen below it, and its scroll bar widens the window as
    // far as the screen allows.
    const int disponibile = pixel(kBottoniTop - kStaccoBottoni) - label_top;
    const int altezza_base = pixel(kAltezzaInterna);
    const int in_piu_massimo = std::max(0, massima.height() - altezza_base);
    int necessaria = label1_->altezzaTesto(label_larghezza);
    const bool scorre = necessaria - disponibile > in_piu_massimo;
    if (scorre) {
        if (!area_testo_) {
            area_testo_ = new QScrollArea(this);
            area_testo_->setObjectName(QStringLiteral("AreaTesto"));
            area_testo_->setFrameShape(QFrame::NoFrame);
            area_testo_->setFocusPolicy(Qt::NoFocus);
            area_testo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area_testo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area_testo_->setWidgetResizable(false);
            area_testo_->viewport()->setAutoFillBackground(false);
            area_testo_->setWidget(label1_);
            label1_->show();
        }
        const int barra = area_testo_->verticalScrollBar()->sizeHint().width();
        larghezza = std::clamp(larghezza_fascia + barra, 1, std::max(1, massima.width()));
        label_larghezza = std::max(1, label_fascia - (larghezza_fascia + barra - larghezza));
        necessaria = label1_->altezzaTesto(label_larghezza);
        label1_->setGeometry(0, 0, label_larghezza, necessaria);
        area_testo_->setGeometry(label_left, label_top, label_larghezza + barra,
                                 std::max(QFontMetrics(font()).lineSpacing(), disponibile + in_piu_massimo));
        area_testo_->show();
    } else {
        if (area_testo_) {
            area_testo_->takeWidget();
            label1_->setParent(this);
            label1_->show();
            area_testo_->hide();
        }
        label1_->setGeometry(label_left, label_top, label_larghezza, std::max(disponibile, necessaria));
    }
    const int in_piu = scorre ? in_piu_massimo : std::max(0, necessaria - disponibile);
    const int bottoni_top = pixel(kBottoniTop) + in_piu;
    const int spostamento = (larghezza - larghezza_fascia) / 2;
    command1_->setGeometry(pixel(fascia_.command1_left) + spostamento, bottoni_top, pixel(kCommand1Larghezza),
                           pixel(kBottoniAltezza));
    command2_->setGeometry(pixel(fascia_.command2_left) + spostamento, bottoni_top, pixel(kCommand2Larghezza),
                           pixel(kBottoniAltezza));
    command3_->setGeometry(pixel(fascia_.command3_left) + spostamento, bottoni_top, pixel(kCommand3Larghezza),
                           pixel(kBottoniAltezza));
    setFixedSize(larghezza, altezza_base + in_piu);
}

int MESSAGG::pixel(int twips) const
{
    return static_cast<int>(std::lround(twips * dpi_ / 1440.0));
}

void MESSAGG::centra()
{
    // In the middle of the screen's room (the task bar's left out), never
    // beyond its top or left edge.
    const QRect area = areaSchermo();
    if (area.isEmpty())
        return;
    const QSize finestra = frameGeometry().size();
    const int left = area.x() + std::max(0, (area.width() - finestra.width()) / 2);
    const int top = area.y() + std::max(0, (area.height() - finestra.height()) / 2);
    move(left, top);
}

void MESSAGG::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame as the window system drew it: a window that no longer fits
    // the screen with it is laid out again for the room left.
    const QSize cornice = frameGeometry().size() - size();
    if (cornice.width() > cornice_.width() || cornice.height() > cornice_.height()) {
        cornice_ = cornice_.expandedTo(cornice);
        Disponi();
    }
    centra();
}

void MESSAGG::keyPressEvent(QKeyEvent* event)
{
    // No key answers for a button without the focus: Escape does not close
    // the window (a closed window answers 0, which some callers take as
    // consent).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // A prompt that scrolls is read with the page keys, the focus staying
    // on its button.
    if (area_testo_ && area_testo_->isVisible()) {
        const auto azione = [&]() -> std::optional<QAbstractSlider::SliderAction> {
            switch (event->key()) {
            case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
            case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
            case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
            case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
            default: return std::nullopt;
            }
        }();
        if (azione) {
            area_testo_->verticalScrollBar()->triggerAction(*azione);
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void MESSAGG::premuto(int16_t risposta)
{
    messaggio_risposta = risposta;
    accept();
}

} // namespace zp
