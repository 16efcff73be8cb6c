#include "mainwindow/MDIForm1.h"

#include "shell/Componi.h"
#include "mainwindow/Finestre.h"
#include "shell/MenuPopup.h"
#include "storage/Sfondo.h"

#include "mainwindow/BarraMenu.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/Uscita.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIconEngine>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace zp {

namespace {

MDIForm1* principale = nullptr;

struct DatiPulsante {
    int indice;
    const char* suggerimento;
};

// The toolbar, left to right.
const DatiPulsante pulsantiBarra[] = {
    {0, "Esci"},
    {1, "Disponi finestre"},
    {2, "Condominio"},
    {5, "Agenda"},
    {6, "Registrazione spese"},
    {3, "Registrazione incassi"},
    {20, "Scheda condomino"},
    {7, "Scadenze"},
    {8, "Calcolatrice"},
    {9, "Backup"},
};

constexpr int indiceMassimo = 20;
// A button is 495 by 495 twips: 33 pixels at 96 dots per inch.
constexpr int latoPulsante = 33;
constexpr int latoIcona = 24;

const QColor inchiostro(0x37, 0x47, 0x4f);
const QColor blu(0x1e, 0x88, 0xe5);
const QColor verde(0x43, 0xa0, 0x47);
const QColor rosso(0xe5, 0x39, 0x35);
const QColor carta(0xfd, 0xfd, 0xfb);

QPen Tratto(qreal spessore = 1.6, QColor colore = inchiostro)
{
    QPen penna(colore, spessore);
    penna.setJoinStyle(Qt::RoundJoin);
    penna.setCapStyle(Qt::RoundCap);
    return penna;
}

void Foglio(QPainter& p, const QRectF& r)
{
    p.setPen(Tratto());
    p.setBrush(carta);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Tratto(1.4, QColor(0x90, 0xa4, 0xae)));
    for (qreal y = r.top() + 5; y < r.bottom() - 8; y += 4)
        p.drawLine(QPointF(r.left() + 3.5, y), QPointF(r.right() - 3.5, y));
}

void Distintivo(QPainter& p, QColor colore, bool piu)
{
    p.setPen(Tratto(1.4, Qt::white));
    p.setBrush(colore);
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    p.setPen(Tratto(2.4, Qt::white));
    p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
    if (piu)
        p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
}

// Draws the picture of a toolbar button on a 32 by 32 grid.
void DisegnaPulsante(QPainter& p, int indice)
{
    switch (indice) {
    case 0: { // exit: a door and an arrow leaving it
        p.setPen(Tratto());
        p.setBrush(QColor(0xa1, 0x88, 0x7f));
        p.drawRect(QRectF(5, 4, 14, 24));
        p.setBrush(inchiostro);
        p.drawEllipse(QPointF(16, 16.5), 1.2, 1.2);
        p.setPen(Tratto(3, rosso));
        p.drawLine(QPointF(14, 16), QPointF(27, 16));
        p.drawLine(QPointF(22, 11), QPointF(27.5, 16));
        p.drawLine(QPointF(22, 21), QPointF(27.5, 16));
        break;
    }
    case 1: // arrange windows: three windows in cascade
        for (int i = 0; i < 3; ++i) {
            const QRectF r(3 + 6 * i, 3 + 6.5 * i, 17, 13);
            p.setPen(Tratto());
            p.setBrush(carta);
            p.drawRect(r);
            p.setBrush(blu);
            p.drawRect(QRectF(r.left(), r.top(), r.width(), 3.5));
        }
        break;
    case 2: { // condominium: a block of flats
        p.setPen(Tratto());
        p.setBrush(QColor(0xff, 0xcc, 0x80));
        p.drawRect(QRectF(7, 8, 18, 21));
        p.setBrush(rosso);
        QPainterPath tetto;
        tetto.moveTo(5, 9);
        tetto.lineTo(16, 2.5);
        tetto.lineTo(27, 9);
        tetto.closeSubpath();
        p.drawPath(tetto);
        p.setPen(Qt::NoPen);
        p.setBrush(blu);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (!(r == 2 && c == 1))
                    p.drawRect(QRectF(9.5 + 5 * c, 11 + 5 * r, 3, 3));
        p.setBrush(inchiostro);
        p.drawRect(QRectF(14.5, 22, 3, 7));
        break;
    }
    case 5: // agenda: a calendar page
        p.setPen(Tratto());
        p.setBrush(carta);
        p.drawRoundedRect(QRectF(4, 6, 24, 23), 2, 2);
        p.setBrush(rosso);
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(Tratto(2.2));
        p.drawLine(QPointF(10, 3.5), QPointF(10, 8));
        p.drawLine(QPointF(22, 3.5), QPointF(22, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x90, 0xa4, 0xae));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(7 + 5 * c, 15 + 4.5 * r, 3, 2.5));
        break;
    case 6: // expenses: a sheet with a minus
        Foglio(p, QRectF(4, 3, 19, 25));
        Distintivo(p, rosso, false);
        break;
    case 3: // receipts: a sheet with a plus
        Foglio(p, QRectF(4, 3, 19, 25));
        Distintivo(p, verde, true);
        break;
    case 20: // owner's card: a card with a person
        p.setPen(Tratto());
        p.setBrush(carta);
        p.drawRoundedRect(QRectF(2.5, 6, 27, 20), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(blu);
        p.drawEllipse(QPointF(10, 13), 3.4, 3.4);
        p.drawChord(QRectF(4.5, 17, 11, 10), 0, 180 * 16);
        p.setPen(Tratto(1.6, QColor(0x90, 0xa4, 0xae)));
        p.drawLine(QPointF(18, 12), QPointF(26, 12));
        p.drawLine(QPointF(18, 16), QPointF(26, 16));
        p.drawLine(QPointF(18, 20), QPointF(24, 20));
        break;
    case 7: // due dates: a clock
        p.setPen(Tratto(2.2, blu));
        p.setBrush(carta);
        p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
        p.setPen(Tratto(2.2));
        p.drawLine(QPointF(16, 16), QPointF(16, 8));
        p.drawLine(QPointF(16, 16), QPointF(21.5, 19));
        break;
    case 8: // calculator
        p.setPen(Tratto());
        p.setBrush(QColor(0x54, 0x6e, 0x7a));
        p.drawRoundedRect(QRectF(7, 2.5, 18, 27), 2.5, 2.5);
        p.setBrush(QColor(0xc5, 0xe1, 0xa5));
        p.drawRect(QRectF(9.5, 5, 13, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(carta);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(9.5 + 4.7 * c, 13.5 + 4.7 * r, 3.4, 3.4));
        break;
    case 9: // backup: a diskette
        p.setPen(Tratto());
        p.setBrush(blu);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(QColor(0xcf, 0xd8, 0xdc));
        p.drawRect(QRectF(9, 4, 14, 8));
        p.setBrush(inchiostro);
        p.drawRect(QRectF(18, 5.5, 3, 5));
        p.setBrush(carta);
        p.drawRect(QRectF(8, 16, 16, 12));
        break;
    default:
        break;
    }
}

// A toolbar picture drawn at the size it is shown at, when it is first shown:
// the window builds no picture it does not show, and a size asked for later
// (a larger screen, the window's icon in the task bar) is drawn sharp.
class MDIForm1_icona : public QIconEngine {
public:
    explicit MDIForm1_icona(int indice)
        : indice_(indice)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        DisegnaPulsante(*painter, indice_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        for (const QPixmap& pm : std::as_const(disegnate_))
            if (pm.size() == size)
                return Con_modo(pm, mode);
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), QIcon::Normal, state);
        }
        disegnate_.append(pm);
        return Con_modo(pm, mode);
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new MDIForm1_icona(*this); }
    QString key() const override { return QStringLiteral("MDIForm1_icona"); }

private:
    // A button that cannot be pressed shows its picture the way the style
    // greys pictures out.
    static QPixmap Con_modo(const QPixmap& pm, QIcon::Mode mode)
    {
        if (mode == QIcon::Normal)
            return pm;
        QStyleOption opzione;
        opzione.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pm, &opzione);
    }

    int indice_;
    QList<QPixmap> disegnate_;
};

QIcon IconaPulsante(int indice)
{
    return QIcon(new MDIForm1_icona(indice));
}

// The program's own icon: a small house.
QIcon IconaProgramma()
{
    return IconaPulsante(2);
}

// A soft vertical shading from a colour to a lighter tint of it, 512 pixels
// high. Every column is the same, so the picture is a narrow strip: the
// windows tile it and the main window stretches it, and either way the
// background looks exactly as a square of the shading would, for a fraction
// of the memory.
QPixmap Sfumatura(QColor colore)
{
    QPixmap pm(64, 512);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, colore.lighter(112));
    g.setColorAt(1, colore);
    p.fillRect(pm.rect(), g);
    return pm;
}

// The application's style for the toolbar, but for the bar itself, which it
// draws in vertical bands. Qt's raster painter hands a fill of more than
// about a hundred spans to a pool of threads and waits for them; a line the
// style draws across the whole bar is a span per pixel, so each paint of
// the bar would wait on other threads (and the first one make them). Each
// band stays well under that; the pixels are the same.
class StileBarraStrumenti : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* p,
                     const QWidget* controllo) const override
    {
        if (elemento != CE_ToolBar || opzione == nullptr || p == nullptr) {
            QProxyStyle::drawControl(elemento, opzione, p, controllo);
            return;
        }
        constexpr int kBanda = 64;
        const QRect r = opzione->rect;
        for (int x = r.left(); x <= r.right(); x += kBanda) {
            p->save();
            p->setClipRect(QRect(x, r.top(), std::min(kBanda, r.right() + 1 - x), r.height()), Qt::IntersectClip);
            QProxyStyle::drawControl(elemento, opzione, p, controllo);
            p->restore();
        }
    }
};

// The name of the style `stile` draws as (that of the style under it, for
// a proxy of one).
QString NomeStile(const QStyle* stile)
{
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(stile))
        stile = proxy->baseStyle();
    return stile->name();
}

} // namespace

MDIForm1* FinestraPrincipale()
{
    return principale;
}

void AttivaFinestraPrincipale()
{
    if (principale == nullptr || !principale->isVisible())
        return;
    principale->raise();
    principale->activateWindow();
}

void MDIForm1::MostraTitolo(const QString& testo)
{
    label4_->setText(testo);
}

QPixmap MDIForm1::SfondoFinestre() const
{
    return PictureX()->pixmap();
}

QString MDIForm1::Titolo()
{
    return QStringLiteral("Zeplano 8 ");
}

const std::vector<int>& MDIForm1::IndiciPulsanti()
{
    static const std::vector<int> indici = [] {
        std::vector<int> v;
        for (const DatiPulsante& d : pulsantiBarra)
            v.push_back(d.indice);
        return v;
    }();
    return indici;
}

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(Titolo());
    setWindowIcon(IconaProgramma());
    resize(1024, 720);

    menu1_ = new QMenuBar(this);
    menu1_->setObjectName(QStringLiteral("Menu1"));
    setMenuBar(menu1_);
    Crea_barra_menu(menu1_, [](const QString& chiave) { Esegui_comando(chiave); });

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaFinestre"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setBackground(QColor(0xc8, 0xd2, 0xdc));
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);

    CreaBarraStrumenti();
    CreaPannelloStato();
    CreaImmagini();

    // The pop-up menus of text fields, spreadsheet and word processor, and
    // the label where the dialler shows its progress.
    Crea_menu_popup(this);
    Imposta_etichetta_composizione(label1_);
    RegistraTutteLeFinestre();
    ImpostaFonteSfondo([this] { return picture_[0]->pixmap(); });

    principale = this;
    ImpostaPrincipale(this);
}

MDIForm1::~MDIForm1()
{
    if (principale == this) {
        principale = nullptr;
        ImpostaPrincipale(nullptr);
        ImpostaFonteSfondo(nullptr);
    }
}

void MDIForm1::CreaBarraStrumenti()
{
    picture5_ = new QToolBar(this);
    picture5_->setObjectName(QStringLiteral("Picture5"));
    auto* stile = new StileBarraStrumenti(NomeStile(QApplication::style()));
    stile->setParent(picture5_);
    picture5_->setStyle(stile);
    picture5_->setMovable(false);
    picture5_->setFloatable(false);
    picture5_->setContextMenuPolicy(Qt::PreventContextMenu);
    picture5_->setIconSize(QSize(latoIcona, latoIcona));
    addToolBar(Qt::TopToolBarArea, picture5_);

    pulsanti_.assign(indiceMassimo + 1, nullptr);
    for (const DatiPulsante& d : pulsantiBarra) {
        auto* b = new QToolButton(picture5_);
        b->setObjectName(QStringLiteral("Button"));
        b->setProperty("Index", d.indice);
        b->setToolTip(QString::fromUtf8(d.suggerimento));
        b->setAccessibleName(QString::fromUtf8(d.suggerimento));
        b->setIcon(IconaPulsante(d.indice));
        b->setIconSize(QSize(latoIcona, latoIcona));
        b->setFixedSize(latoPulsante, latoPulsante);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        const int16_t indice = static_cast<int16_t>(d.indice);
        connect(b, &QToolButton::clicked, this, [indice] { Button_Click(indice); });
        picture5_->addWidget(b);
        pulsanti_[d.indice] = b;
    }
}

void MDIForm1::CreaPannelloStato()
{
    xpPanel3_ = new QStatusBar(this);
    xpPanel3_->setObjectName(QStringLiteral("XPPanel3"));
    setStatusBar(xpPanel3_);

    label4_ = new QLabel(xpPanel3_);
    label4_->setObjectName(QStringLiteral("Label4"));
    QFont grassetto = label4_->font();
    grassetto.setBold(true);
    label4_->setFont(grassetto);
    label4_->setContentsMargins(6, 0, 6, 0);
    label4_->installEventFilter(this);
    xpPanel3_->addWidget(label4_, 1);

    label1_ = new QLabel(xpPanel3_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setContentsMargins(6, 0, 6, 0);
    xpPanel3_->addPermanentWidget(label1_);
}

void MDIForm1::CreaImmagini()
{
    static const char* const nomi[] = {"PictureX", "Picture1", "Picture2", "Picture3", "Picture4"};
    for (int i = 0; i < 5; ++i) {
        picture_[i] = new QLabel(this);
        picture_[i]->setObjectName(QString::fromLatin1(nomi[i]));
        picture_[i]->hide();
    }
}

QLabel* MDIForm1::Immagine(int indice) const
{
    // Built-in pictures: the main window's background and the three
    // background styles of the other windows. PictureX starts empty.
    static const QColor colori[] = {QColor(), QColor(0xb0, 0xbe, 0xc5), QColor(215, 240, 247),
                                    QColor(189, 211, 255), QColor(224, 224, 224)};
    if (!immagine_disegnata_[indice]) {
        immagine_disegnata_[indice] = true;
        picture_[indice]->setPixmap(Sfumatura(colori[indice]));
    }
    return picture_[indice];
}

QToolButton* MDIForm1::Button(int indice) const
{
    if (indice < 0 || indice >= static_cast<int>(pulsanti_.size()))
        return nullptr;
    return pulsanti_[indice];
}

bool MDIForm1::AbilitaVoceMenu(const QString& chiaveMenu, const QString& chiaveVoce, bool disponibile)
{
    return zp::AbilitaVoceMenu(menu1_, chiaveMenu, chiaveVoce, disponibile);
}

void MDIForm1::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
    Button_Click(0);
}

void MDIForm1::ImpostaSfumaturaArea(const QPixmap& immagine)
{
    const QImage righe = immagine.toImage();
    sfumatura_area_.clear();
    for (int y = 0; y < righe.height(); ++y)
        sfumatura_area_.push_back(righe.pixel(0, y) | 0xff000000u);
    if (sfumatura_area_.empty()) {
        ImpostaColoreArea(QColor(0xc8, 0xd2, 0xdc));
        return;
    }
    // Painted by DisegnaSfumaturaArea, over every pixel: nothing under it.
    area_->setBackground(Qt::NoBrush);
    area_->viewport()->setAutoFillBackground(false);
    area_->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    area_->viewport()->update();
}

void MDIForm1::ImpostaColoreArea(const QColor& colore)
{
    sfumatura_area_.clear();
    area_->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    area_->setBackground(QBrush(colore));
    area_->viewport()->update();
}

void MDIForm1::DisegnaSfumaturaArea(QPaintEvent* evento)
{
    // The picture's rows stretched over the screen's height (or the area's,
    // when taller), each one a band of its plain colour: the painter's
    // cheapest fill, where a stretched picture costs every pixel a lookup
    // (and the painter splits large fills of that kind among threads, to
    // be waited for). Rows of one colour make one band.
    QWidget* vista = area_->viewport();
    QScreen* schermo = vista->screen();
    const long alto = std::max(vista->height(), schermo ? schermo->virtualSize().height() : 0);
    const long righe = static_cast<long>(sfumatura_area_.size());
    if (alto <= 0)
        return;
    QPainter p(vista);
    for (const QRect& zona : evento->region()) {
        long r = zona.top() * righe / alto;
        while (r < righe) {
            const long inizio = std::max<long>(zona.top(), (r * alto + righe - 1) / righe);
            if (inizio > zona.bottom())
                break;
            long fine = r + 1;
            while (fine < righe && sfumatura_area_[fine] == sfumatura_area_[r])
                ++fine;
            const long sotto = std::min<long>(zona.bottom() + 1, (fine * alto + righe - 1) / righe);
            if (sotto > inizio)
                p.fillRect(QRect(zona.left(), int(inizio), zona.width(), int(sotto - inizio)), QColor(sfumatura_area_[r]));
            r = fine;
        }
    }
}

bool MDIForm1::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (area_ && oggetto == area_->viewport() && evento->type() == QEvent::Paint && !sfumatura_area_.empty()) {
        DisegnaSfumaturaArea(static_cast<QPaintEvent*>(evento));
        return false; // the area then fills nothing (no brush of its own)
    }
    if (oggetto == label4_ && evento->type() == QEvent::MouseButtonDblClick) {
        Label4_DblClick();
        return true;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

} // namespace zp
