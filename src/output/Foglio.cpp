/*
 * Implements the spreadsheet window: a toolbar, a line with zoom and sheet name, a panel of border
 * buttons and the cell view. The cells and their formats live in the view's model, reached through
 * Modello(), and the commands here change that model or open dialogs for it. A toolbar click
 * passes through Toolbar1_ButtonClick, which first settles an edit in progress and then runs the
 * command. The flag foglio_modificato_ decides whether the user is asked before the sheet is
 * emptied, replaced or closed. One global pointer tells other code which window is current, and
 * the file chooser and menus can be replaced by functions set from outside.
 */
#include "output/Foglio.h"

#include "output/FoglioComandi.h"
#include "output/FoglioDialoghi.h"
#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "platform/widgets/FiltriFile.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/UscitaCampo.h"
#include "platform/FoglioDisegno.h"
#include "platform/FoglioModello.h"
#include "platform/FoglioStampa.h"
#include "platform/FoglioVista.h"
#include "platform/FoglioXlsx.h"
#include "platform/StampaSceltaStampante.h"
#include "platform/Stampanti.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPageLayout>
#include <QPdfWriter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zp {

namespace {

// The current window, not owned here. The constructor sets it, and an accepted close or the
// destructor clears it, so it can be null between two openings.
Foglio* istanza = nullptr;

// The files "Apri" and "Salva" offer: the workbooks the sheet reads and
// writes.
const QString kFiltroFogli = QStringLiteral("Cartelle di lavoro Excel (*.xlsx)|*") + QLatin1String(FoglioEstensione);

// Empty until ImpostaSceltaFile sets it; then it replaces both file dialogs. Its first argument is
// false to open and true to save, the second is the proposed name, and an empty result means that
// nothing was chosen.
Foglio::SceltaFile& Scelta()
{
    static Foglio::SceltaFile s;
    return s;
}

// Kept as a static inside a function, so it is built at first use and does not depend on the order
// in which other files' globals are set up. While it is empty, MenuCelle builds its own menu.
std::function<void()>& MenuFoglio()
{
    static std::function<void()> m;
    return m;
}

Foglio::AbilitazioneMenuTesto& MenuCampi()
{
    static Foglio::AbilitazioneMenuTesto m;
    return m;
}

constexpr int LatoIcona = 20;

// ---- Toolbar pictures ---------------------------------------------------------------

void Pagina(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// Draws text lines alternating between full width and 60 %, for the alignment buttons. It needs at
// least two lines, because the spacing divides by quante - 1. With five lines in a 14 x 12 area
// starting at (3, 4), they lie at y 4, 7, 10, 13 and 16; a short one is 8.4 wide and starts at x
// 3, 5.8 or 8.6 for left, centre or right.
void Righe(QPainter& p, const QRectF& r, int quante, Qt::Alignment allineamento)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
    for (int i = 0; i < quante; ++i) {
        const double y = r.top() + i * r.height() / (quante - 1);
        const double w = (i % 2 == 0) ? r.width() : r.width() * 0.6;
        double x = r.left();
        if (allineamento & Qt::AlignHCenter)
            x = r.center().x() - w / 2;
        else if (allineamento & Qt::AlignRight)
            x = r.right() - w;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

// The key is the one in the table of CreaBarra; a key with no branch here gives a fully
// transparent picture. Many coordinates end in .5 so that a pen one pixel wide covers whole pixels
// instead of being smeared over two by antialiasing.
QIcon IconaComando(const QString& chiave)
{
    QPixmap pm(LatoIcona, LatoIcona);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor scuro(0x30, 0x30, 0x30);
    QFont f(QStringLiteral("Arial"));
    if (chiave == QLatin1String("p1")) {
        Pagina(p, QRectF(4.5, 2.5, 11, 15));
    } else if (chiave == QLatin1String("p2")) {
        p.setPen(QPen(QColor(0x8a, 0x6d, 0x1c), 1));
        p.setBrush(QColor(0xf2, 0xc8, 0x4b));
        p.drawRect(QRectF(2.5, 5.5, 15, 11));
        p.setBrush(QColor(0xf8, 0xdc, 0x7a));
        QPolygonF aletta{{2.5, 16.5}, {5.5, 9.5}, {18.5, 9.5}, {15.5, 16.5}};
        p.drawPolygon(aletta);
    } else if (chiave == QLatin1String("p3")) {
        p.setPen(QPen(QColor(0x1f, 0x3f, 0x7a), 1));
        p.setBrush(QColor(0x3a, 0x6e, 0xc6));
        p.drawRoundedRect(QRectF(3.5, 3.5, 13, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 3.5, 7, 5));
        p.setBrush(QColor(0xd0, 0xd0, 0xd0));
        p.drawRect(QRectF(6, 11.5, 8, 5));
    } else if (chiave == QLatin1String("p4")) {
        p.setPen(QPen(scuro, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 7, 6));
        p.setBrush(QColor(0x9a, 0x9a, 0x9a));
        p.drawRoundedRect(QRectF(2.5, 7.5, 15, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 12.5, 7, 5));
    } else if (chiave == QLatin1String("p5")) {
        p.setPen(QPen(scuro, 1.5));
        p.drawLine(QPointF(6, 3), QPointF(13, 13));
        p.drawLine(QPointF(14, 3), QPointF(7, 13));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6, 15), 2.5, 2.5);
        p.drawEllipse(QPointF(14, 15), 2.5, 2.5);
    } else if (chiave == QLatin1String("p6")) {
        Pagina(p, QRectF(2.5, 2.5, 9, 12));
        Pagina(p, QRectF(8.5, 6.5, 9, 12));
    } else if (chiave == QLatin1String("p7")) {
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x1e), 1));
        p.setBrush(QColor(0xb9, 0x85, 0x3f));
        p.drawRoundedRect(QRectF(3.5, 3.5, 11, 14), 1, 1);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(6.5, 2.5, 5, 3));
        Pagina(p, QRectF(9.5, 8.5, 8, 10));
    } else if (chiave == QLatin1String("p8") || chiave == QLatin1String("p9")) {
        // The two sort buttons share the arrow and differ only in the order of the letters: A
        // above Z for p8, Z above A for p9.
        const bool crescente = chiave == QLatin1String("p8");
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.setPen(scuro);
        p.drawText(QRectF(1, 1, 10, 9), Qt::AlignCenter, crescente ? QStringLiteral("A") : QStringLiteral("Z"));
        p.drawText(QRectF(1, 10, 10, 9), Qt::AlignCenter, crescente ? QStringLiteral("Z") : QStringLiteral("A"));
        p.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 1.6));
        p.drawLine(QPointF(15, 3), QPointF(15, 17));
        p.drawLine(QPointF(15, 17), QPointF(12, 13.5));
        p.drawLine(QPointF(15, 17), QPointF(18, 13.5));
    } else if (chiave == QLatin1String("p10")) {
        f.setPixelSize(17);
        f.setBold(true);
        f.setFamily(QStringLiteral("Times New Roman"));
        p.setFont(f);
        p.setPen(scuro);
        p.drawText(QRectF(0, 0, LatoIcona, LatoIcona), Qt::AlignCenter, QStringLiteral("A"));
    } else if (chiave == QLatin1String("p11")) {
        p.setPen(QPen(scuro, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 15, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xd7, 0x00));
        p.drawRect(QRectF(2, 14, 16, 4));
        p.setPen(QPen(scuro, 1.4));
        p.drawLine(QPointF(6, 10), QPointF(11, 5));
        p.drawLine(QPointF(11, 5), QPointF(14, 8));
    } else if (chiave == QLatin1String("p12")) {
        Righe(p, QRectF(3, 4, 14, 12), 5, Qt::AlignLeft);
    } else if (chiave == QLatin1String("p13")) {
        Righe(p, QRectF(3, 4, 14, 12), 5, Qt::AlignHCenter);
    } else if (chiave == QLatin1String("p14")) {
        Righe(p, QRectF(3, 4, 14, 12), 5, Qt::AlignRight);
    } else if (chiave == QLatin1String("p15")) {
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        p.drawRect(QRectF(1.5, 5.5, 17, 9));
        p.drawLine(QPointF(7.5, 5.5), QPointF(7.5, 14.5));
        p.drawLine(QPointF(12.5, 5.5), QPointF(12.5, 14.5));
        p.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 1.6));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        p.drawLine(QPointF(4, 10), QPointF(6.5, 7.5));
        p.drawLine(QPointF(4, 10), QPointF(6.5, 12.5));
        p.drawLine(QPointF(16, 10), QPointF(13.5, 7.5));
        p.drawLine(QPointF(16, 10), QPointF(13.5, 12.5));
    } else if (chiave == QLatin1String("p16")) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        for (int i = 0; i < 4; ++i) {
            const double v = 3.5 + i * 4.5;
            p.drawLine(QPointF(v, 3.5), QPointF(v, 17));
            p.drawLine(QPointF(3.5, v), QPointF(17, v));
        }
    } else if (chiave == QLatin1String("p17")) {
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DotLine));
        p.drawRect(QRectF(3.5, 3.5, 13, 13));
        p.setPen(QPen(scuro, 2.5));
        p.drawLine(QPointF(3, 16.5), QPointF(17, 16.5));
        p.setPen(QPen(scuro, 1));
        p.drawLine(QPointF(3.5, 3.5), QPointF(3.5, 16.5));
    } else if (chiave == QLatin1String("p19")) {
        p.setPen(QPen(QColor(0x10, 0x5e, 0x2d), 1));
        p.setBrush(QColor(0x1d, 0x8a, 0x45));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 2, 2);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawLine(QPointF(6.5, 6), QPointF(13.5, 14));
        p.drawLine(QPointF(13.5, 6), QPointF(6.5, 14));
    }
    return QIcon(pm);
}

// The borders each button of the panel sets: left, right, top, bottom.
struct LatiBordo {
    // A positive value is a line style; IconaBordo draws 2 thick, 4 dotted, 6 double and the
    // others as a thin line. Both 0 and -1 draw nothing in the picture, but they reach the model
    // as different values in bordo_Click.
    int16_t sinistro, destro, alto, basso;
};
// The position is the button's index, so the table, the loop in CreaBordi and the limit in
// bordo_Click must keep the same count of twelve. Entry 0 has 0 on all four sides; the others give
// a style to one side and -1 to the rest. Entry 9, for example, is a double line at the top.
constexpr LatiBordo tabella_bordi[12] = {
    {0, 0, 0, 0}, {1, -1, -1, -1}, {-1, -1, 1, -1}, {-1, 1, -1, -1}, {-1, -1, -1, 1}, {2, -1, -1, -1},
    {-1, -1, 2, -1}, {-1, 2, -1, -1}, {-1, -1, -1, 2}, {-1, -1, 6, -1}, {-1, -1, -1, 6}, {-1, -1, -1, 4},
};

// Reads the table without checking the index, so the caller must pass 0 to 11. The pale dotted
// square is drawn first as a guide, and the sides the button sets are drawn over it in black.
QIcon IconaBordo(int indice)
{
    QPixmap pm(LatoIcona, LatoIcona);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRectF r(3.5, 3.5, 13, 13);
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1, Qt::DotLine));
    p.drawRect(r);
    const LatiBordo& b = tabella_bordi[indice];
    auto lato = [&](int16_t stile, QPointF a, QPointF z, QPointF scarto) {
        if (stile <= 0)
            return;
        QPen penna(Qt::black, stile == 2 ? 2.5 : 1.2);
        if (stile == 4)
            penna.setStyle(Qt::DotLine);
        p.setPen(penna);
        // A double line is two strokes moved apart at right angles to the side: for the top side
        // at y 3.5 the offset of 1.5 puts them at y 2 and y 5.
        if (stile == 6) {
            p.drawLine(a - scarto, z - scarto);
            p.drawLine(a + scarto, z + scarto);
        } else {
            p.drawLine(a, z);
        }
    };
    lato(b.sinistro, r.topLeft(), r.bottomLeft(), {1.5, 0});
    lato(b.destro, r.topRight(), r.bottomRight(), {1.5, 0});
    lato(b.alto, r.topLeft(), r.topRight(), {0, 1.5});
    lato(b.basso, r.bottomLeft(), r.bottomRight(), {0, 1.5});
    return QIcon(pm);
}

} // namespace

// ---- Window ---------------------------------------------------------------------------

Foglio::Foglio(QWidget* parent) : QWidget(parent)
{
    // The newest window becomes the current one, even if an earlier one still exists.
    istanza = this;
    setObjectName(QStringLiteral("Foglio"));
    setWindowTitle(QStringLiteral("Foglio elettronico"));
    // The sheet shows its numbers with the program's formats.
    FoglioModello::ImpostaFormattatore(&FormatFoglio);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    // CreaBarra also creates the zoom list and the name field, so it must run before the line
    // below that places them in the layout.
    CreaBarra();
    colonna->addWidget(toolbar1_);
    // Zoom and the sheet's name on a line of their own under the toolbar.
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(4, 2, 4, 2);
    riga->setSpacing(6);
    riga->addWidget(combo1_);
    riga->addWidget(text1_);
    riga->addStretch(1);
    colonna->addLayout(riga);

    CreaBordi();
    colonna->addWidget(frame1_);

    // The view has to exist before the steps that follow: Combo1_Click sets the zoom on it and
    // Modello() goes through it.
    f1book1_ = new FoglioVista(this);
    f1book1_->setObjectName(QStringLiteral("F1Book1"));
    colonna->addWidget(f1book1_, 1);

    // Load: the zoom list with 100 chosen, the names "Foglio1", the grid
    // shown and printed, the borders panel hidden, the default font.
    for (const char* z : {"25", "50", "60", "70", "80", "90", "100", "150", "200", "300", "400"})
        combo1_->addItem(QString::fromLatin1(z));
    // Position 6 is the entry "100". Combo1_Click then reads the text back, so the list and the
    // sheet start with the same zoom.
    combo1_->setCurrentIndex(6);
    Combo1_Click();
    // The name is held in three places, the workbook title, the sheet name and the text field.
    // Text1_LostFocus and ApriFile keep them together in the same way.
    Modello().ImpostaTitoloCartella(QStringLiteral("Foglio1"));
    Modello().ImpostaNomeFoglio(QStringLiteral("Foglio1"));
    text1_->setText(QStringLiteral("Foglio1"));
    griglia_visibile_ = 1;
    bordi_visibili_ = 0;
    // The value 1 means there are changes that the user must be asked about before they are lost.
    // Cell edits and a completed toolbar sort set it; Nuovo and a successful Apri set it back to
    // 0.
    foglio_modificato_ = 0;
    frame1_->hide();
    Modello().ImpostaCaratterePredefinito(QStringLiteral("arial"), 10);

    connect(f1book1_, &FoglioVista::modificatoDallUtente, this, [this] { foglio_modificato_ = 1; });
    connect(f1book1_, &FoglioVista::inserimentoRifiutato, this, [] { Beep(); });
    connect(f1book1_, &FoglioVista::menuRichiesto, this, &Foglio::MenuCelle);
    // The window sees each key first: the decimal point of the numeric
    // keypad types the Italian decimal comma.
    for (QWidget* w : std::initializer_list<QWidget*>{f1book1_, f1book1_->Editor(), combo1_, text1_})
        VirgolaDaTastierino(w);

    // Width 10200 twips; the height leaves the sheet about twenty rows.
    resize(QSize(680, 480));
    // Giving the focus to the window gives it to the cells, so the user can type at once.
    setFocusProxy(f1book1_);
}

Foglio::~Foglio()
{
    // Cleared only if it still points here: a newer window may have taken the place in the
    // meantime, and its pointer must survive the end of this one.
    if (istanza == this)
        istanza = nullptr;
}

// Null when no window is open, so callers must check the result.
Foglio* Foglio::Istanza()
{
    return istanza;
}

FoglioModello& Foglio::Modello() const
{
    return f1book1_->Modello();
}

// An index outside the panel gives a null pointer, not an error.
QToolButton* Foglio::bordo(int indice) const
{
    return indice >= 0 && indice < static_cast<int>(bordi_.size()) ? bordi_[indice] : nullptr;
}

// Setting an empty function brings the ordinary file dialogs back, since Apri and Salva test it at
// each use.
void Foglio::ImpostaSceltaFile(SceltaFile scelta)
{
    Scelta() = std::move(scelta);
}

void Foglio::ImpostaMenuFoglio(std::function<void()> menu)
{
    MenuFoglio() = std::move(menu);
}

void Foglio::ImpostaMenuTesto(AbilitazioneMenuTesto abilita)
{
    MenuCampi() = std::move(abilita);
}

const Foglio::AbilitazioneMenuTesto& Foglio::MenuTesto()
{
    return MenuCampi();
}

void Foglio::CreaBarra()
{
    toolbar1_ = new QToolBar(this);
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar1_->setIconSize(QSize(LatoIcona, LatoIcona));
    toolbar1_->setContextMenuPolicy(Qt::PreventContextMenu);
    struct Pulsante {
        const char* chiave;
        const char* suggerimento;
        bool separatore_dopo;
    };
    // Each key is used three times: IconaComando draws its picture, the action carries it as
    // object name, and Toolbar1_ButtonClick chooses the command by it. A new button needs an entry
    // here and a branch in both functions.
    static const Pulsante pulsanti[] = {
        {"p1", "Nuovo", false},       {"p2", "Apri", false},         {"p3", "Salva", false},
        {"p4", "Stampa", true},       {"p5", "Taglia", false},       {"p6", "Copia", false},
        {"p7", "Incolla", true},      {"p8", "Ordina", false},       {"p9", "Ordina", true},
        {"p10", "Font", false},       {"p11", "Colore sfondo", true}, {"p12", "Allinea a sinistra", false},
        {"p13", "Centra", false},     {"p14", "Allinea a destra", false}, {"p15", "Centra fra le celle", true},
        {"p16", "Griglia", false},    {"p17", "Bordi", true},        {"p19", "Excel", false},
    };
    for (const Pulsante& p : pulsanti) {
        const QString chiave = QString::fromLatin1(p.chiave);
        QAction* a = toolbar1_->addAction(IconaComando(chiave), QString::fromUtf8(p.suggerimento));
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        // The key is captured by value because the local string ends with each turn of the loop,
        // while the connection lasts as long as the button.
        connect(a, &QAction::triggered, this, [this, chiave] { Toolbar1_ButtonClick(chiave); });
        // The buttons do not take the keyboard focus, so a click leaves it where it was until
        // Toolbar1_ButtonClick moves it to the cells.
        if (QWidget* w = toolbar1_->widgetForAction(a))
            w->setFocusPolicy(Qt::NoFocus);
        if (p.separatore_dopo)
            toolbar1_->addSeparator();
    }
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    // The list is editable, and without this setting Enter would add the typed text to it as a new
    // entry.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    ListaSenzaCompletamento(combo1_);
    combo1_->setMinimumContentsLength(4);
    combo1_->setToolTip(QStringLiteral("Zoom"));
    // The zoom is an entry chosen from the list: a number typed changes
    // nothing.
    SuVoceDallElenco(combo1_, this, [this] { Combo1_Click(); });

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMinimumWidth(160);
    text1_->setMaximumWidth(260);
    MenuTestoSuCampo(text1_);
    // A new name reaches the model when the field is left, not at each key.
    SuUscita(text1_, this, [this] { Text1_LostFocus(); });
}

void Foglio::CreaBordi()
{
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::StyledPanel);
    auto* riga = new QHBoxLayout(frame1_);
    riga->setContentsMargins(4, 2, 4, 2);
    riga->setSpacing(2);
    for (int i = 0; i < 12; ++i) {
        auto* b = new QToolButton(frame1_);
        b->setObjectName(QStringLiteral("bordo"));
        // All twelve buttons have the same object name, so this property is what tells them apart.
        // It equals their position in bordi_ and in tabella_bordi.
        b->setProperty("Index", i);
        b->setIcon(IconaBordo(i));
        b->setIconSize(QSize(LatoIcona, LatoIcona));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { bordo_Click(i); });
        riga->addWidget(b);
        bordi_.push_back(b);
    }
    riga->addStretch(1);
}

void Foglio::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Top left inside the main window, the first time it shows.
    if (!posizionata_) {
        // Set at the first showing even when there is no MDI frame around the window. Later
        // showings then leave the window where the user has moved it.
        posizionata_ = true;
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget()))
            cornice->move(0, 0);
    }
}

void Foglio::closeEvent(QCloseEvent* evento)
{
    // A cell still being typed counts as an edit of the user's.
    if (f1book1_->StaModificando()) {
        const QString prima = f1book1_->Editor()->text();
        // An entry that the sheet refuses also sets the flag, so the question below is still asked
        // instead of the typed text disappearing in silence.
        if (!f1book1_->ConfermaModifica() || prima != Modello().TestoInserimento(Modello().RigaAttiva(), Modello().ColonnaAttiva()))
            foglio_modificato_ = 1;
    }
    // Only the answer 6 lets a changed sheet close; with any other answer the event is ignored and
    // the window stays open and current.
    if (foglio_modificato_ == 1
        && Messaggio(QStringLiteral("Uscire senza registrare il foglio ") + text1_->text(), 308, QString()) != 6) {
        evento->ignore();
        return;
    }
    evento->accept();
    // The pointer is cleared as soon as the close is accepted, because the object itself may be
    // destroyed later and Istanza() must not hand out a closed window meanwhile.
    if (istanza == this)
        istanza = nullptr;
}

void Foglio::Combo1_Click()
{
    bool ok = false;
    const int zoom = combo1_->currentText().trimmed().toInt(&ok);
    // Text that is not a whole number, or is not above 0, leaves the zoom as it is.
    if (ok && zoom > 0)
        f1book1_->ImpostaZoom(zoom);
}

void Foglio::Text1_LostFocus()
{
    Modello().ImpostaTitoloCartella(text1_->text());
    Modello().ImpostaNomeFoglio(text1_->text());
}

void Foglio::MenuCelle(const QPoint& globale)
{
    // The menu set from outside takes no position and replaces the built-in one completely; the
    // point received is used only by the menu built below.
    if (MenuFoglio()) {
        MenuFoglio()();
        return;
    }
    QMenu menu(this);
    for (const auto& [chiave, didascalia] : VociMenuFoglio()) {
        if (chiave.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        // The lambda needs a plain variable: a structured binding cannot be captured before C++20,
        // and the copy does not depend on the list being walked.
        const QString k = chiave;
        menu.addAction(didascalia, this, [k] { Comando_foglio(k); });
    }
    menu.exec(globale);
}

// ---- Toolbar ----------------------------------------------------------------------------

void Foglio::Toolbar1_ButtonClick(const QString& chiave)
{
    // An edit in progress is confirmed before any command.
    if (f1book1_->StaModificando() && !f1book1_->ConfermaModifica())
        return;
    FoglioModello& m = Modello();
    bool fuoco = true;
    if (chiave == QLatin1String("p1")) {
        Nuovo();
    } else if (chiave == QLatin1String("p2")) {
        Apri();
    } else if (chiave == QLatin1String("p3")) {
        Salva();
    } else if (chiave == QLatin1String("p4")) {
        Stampa();
    } else if (chiave == QLatin1String("p5")) {
        f1book1_->Taglia();
    } else if (chiave == QLatin1String("p6")) {
        f1book1_->Copia();
    } else if (chiave == QLatin1String("p7")) {
        f1book1_->Incolla();
    } else if (chiave == QLatin1String("p8") || chiave == QLatin1String("p9")) {
        const FoglioArea s = m.Selezione();
        // The current selection is sorted, with 1 for ascending order and -1 for descending. The
        // sheet counts as changed only if the sort reports success.
        if (m.Ordina(s, true, chiave == QLatin1String("p8") ? 1 : -1))
            foglio_modificato_ = 1;
    } else if (chiave == QLatin1String("p10")) {
        Carattere();
    } else if (chiave == QLatin1String("p11")) {
        ColoreSfondo();
    } else if (chiave == QLatin1String("p12")) {
        // The numbers are the model's alignment codes: 2 left, 3 centre, 4 right and 7 centre
        // across the cells.
        Allinea(2);
    } else if (chiave == QLatin1String("p13")) {
        Allinea(3);
    } else if (chiave == QLatin1String("p14")) {
        Allinea(4);
    } else if (chiave == QLatin1String("p15")) {
        Allinea(7);
    } else if (chiave == QLatin1String("p16")) {
        Griglia();
        // The grid button is the one command that does not send the focus to the cells.
        fuoco = false;
    } else if (chiave == QLatin1String("p17")) {
        Bordi();
    } else if (chiave == QLatin1String("p19")) {
        Salva_foglio();
    } else {
        return;
    }
    // Several commands open dialogs, which keep handling events while they wait. If the window was
    // closed in that time, istanza no longer equals this and the view is not touched.
    if (fuoco && istanza == this)
        f1book1_->setFocus(Qt::OtherFocusReason);
}

void Foglio::Nuovo()
{
    if (foglio_modificato_ == 1
        && Messaggio(QStringLiteral("Cancellare il foglio ") + text1_->text(), 308, QString()) != 6)
        return;
    Modello().Svuota();
    text1_->clear();
    f1book1_->setFocus(Qt::OtherFocusReason);
    // Cleared after the sheet has been emptied, so the flag ends at 0 whatever the steps above
    // have caused.
    foglio_modificato_ = 0;
}

void Foglio::Apri()
{
    // Opening a workbook replaces the sheet: the user's changes are not
    // thrown away without asking.
    if (foglio_modificato_ == 1
        && Messaggio(QStringLiteral("Cancellare il foglio ") + text1_->text(), 308, QString()) != 6)
        return;
    QString percorso;
    if (Scelta()) {
        percorso = Scelta()(false, QString());
    } else {
        percorso = Scegli_file_da_aprire(nullptr, QString(), CartellaTemp(), kFiltroFogli);
    }
    // An empty path means the choice was cancelled; sheet, name and flag stay as they were.
    if (percorso.isEmpty())
        return;
    // If the file cannot be read the flag keeps its value, so earlier changes still lead to a
    // question.
    if (ApriFile(percorso))
        foglio_modificato_ = 0;
}

// Loads a workbook into the model without asking about changes and without clearing the flag: Apri
// does both around this call, and any other caller must see to them itself. The name shown
// afterwards is the sheet name stored in the workbook, not the name of the file.
bool Foglio::ApriFile(const QString& percorso)
{
    if (!FoglioLeggiXlsx(Modello(), percorso))
        return false;
    // The opened workbook looks like the window's own sheet: grid lines as
    // the "Griglia" button has them.
    Modello().ImpostaGrigliaSchermo(griglia_visibile_ == 1);
    Modello().ImpostaTitoloCartella(Modello().NomeFoglio());
    text1_->setText(Modello().NomeFoglio());
    return true;
}

// The text field supplies the proposed file name, both for the replacement chooser and for the
// dialog. An empty path ends the command with nothing written.
void Foglio::Salva()
{
    const QString proposto = text1_->text();
    QString percorso;
    if (Scelta()) {
        percorso = Scelta()(true, proposto);
    } else {
        QFileDialog dialogo(nullptr, QStringLiteral("Salva"), CartellaTemp());
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        Imposta_filtri_file(dialogo, kFiltroFogli);
        dialogo.selectFile(proposto);
        if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
            percorso = dialogo.selectedFiles().first();
    }
    if (percorso.isEmpty())
        return;
    SalvaFile(percorso);
}

bool Foglio::SalvaFile(const QString& percorso)
{
    QString p = percorso;
    // The comparison ignores case: "conti" becomes "conti.xlsx", while "CONTI.XLSX" stays as it is
    // and does not get a second extension.
    if (!p.endsWith(QLatin1String(FoglioEstensione), Qt::CaseInsensitive))
        p += QLatin1String(FoglioEstensione);
    return FoglioScriviXlsx(Modello(), p);
}

void Foglio::Stampa()
{
    // The printer dialog (printer and copies), then the sheet goes to the
    // printer as one job, checked as every print is: a printer that does not
    // take it is reported and the sheet stays as it is.
    StampaSceltaStampante dialogo(Stampante_predefinita(), this);
    if (dialogo.exec() != QDialog::Accepted || dialogo.stampante().isEmpty())
        return;
    const FoglioModello& modello = Modello();
    // Draws the sheet as a PDF, A4 upright with 10 mm margins, into whatever device it is handed,
    // so the drawing does not depend on where the job goes. It holds the model by reference and
    // may be called only while this window exists.
    const auto scrivi = [&modello](QIODevice& destinazione, int copie) {
        QPdfWriter pdf(&destinazione);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Zeplano"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        return FoglioStampa(modello, pdf, copie);
    };
    // The sheet's name goes along with the job, or the window title when the name field is empty.
    Stampa_segnalata(scrivi, dialogo.stampante(), dialogo.copie(), this, [this] { return DialogoFilePdf(this); },
                     text1_->text().isEmpty() ? windowTitle() : text1_->text());
}

void Foglio::Carattere()
{
    FoglioModello& m = Modello();
    // The dialog starts from the font of the active cell. Colour, outline and shadow are not part
    // of the QFont it returns, so they are taken from this copy and passed back unchanged with the
    // new font.
    const FoglioCarattere c = m.Stile(m.RigaAttiva(), m.ColonnaAttiva()).carattere;
    QFont iniziale(c.nome);
    iniziale.setPointSizeF(c.dimensione);
    iniziale.setBold(c.grassetto);
    iniziale.setItalic(c.corsivo);
    iniziale.setUnderline(c.sottolineato);
    iniziale.setStrikeOut(c.barrato);
    bool ok = false;
    const QFont scelto = QFontDialog::getFont(&ok, iniziale, this);
    if (!ok)
        return;
    // A formatting command: the sheet counts as edited only through the
    // user's edits of its cells.
    m.ImpostaCarattere(scelto.family(), scelto.pointSizeF(), scelto.bold(), scelto.italic(), scelto.underline(),
                       scelto.strikeOut(), c.colore, c.contorno, c.ombra);
}

void Foglio::ColoreSfondo()
{
    FoglioModello& m = Modello();
    const FoglioStile s = m.Stile(m.RigaAttiva(), m.ColonnaAttiva());
    // Fill pattern 1 carries its colour as the foreground colour, so only then does the dialog
    // start from it; with any other pattern it starts from white. The chosen colour is written
    // back in the same form, pattern 1 with that foreground.
    const QColor colore = QColorDialog::getColor(s.motivo == 1 ? FoglioColore(s.colore_primo_piano) : QColor(Qt::white), this);
    // Cancelling the dialog ends the command.
    if (!colore.isValid())
        return;
    m.ImpostaRiempimento(1, FoglioColoreDa(colore), 0);
}

void Foglio::Allinea(int16_t orizzontale)
{
    // The last three arguments are the same for all four buttons, so each click sets them too,
    // along with the horizontal alignment.
    Modello().ImpostaAllineamento(orizzontale, false, 2, 0);
}

void Foglio::Griglia()
{
    // Screen and print are switched together, so the paper shows grid lines as the window does.
    // ApriFile reads the same flag for the screen grid of an opened workbook.
    griglia_visibile_ = griglia_visibile_ == 1 ? 0 : 1;
    Modello().ImpostaGrigliaSchermo(griglia_visibile_ == 1);
    Modello().ImpostaGrigliaStampata(griglia_visibile_ == 1);
}

void Foglio::Bordi()
{
    // The flag, not the frame's own visibility, holds the state: a frame inside a hidden window
    // counts as not visible even when the panel is switched on.
    bordi_visibili_ = bordi_visibili_ == 1 ? 0 : 1;
    frame1_->setVisible(bordi_visibili_ == 1);
}

void Foglio::bordo_Click(int indice)
{
    // Keeps the table access below within its twelve entries.
    if (indice < 0 || indice > 11)
        return;
    if (f1book1_->StaModificando() && !f1book1_->ConfermaModifica())
        return;
    const LatiBordo& b = tabella_bordi[indice];
    // Button 0, which has style 0 on all sides, sends -1 as colour and the others send 4. Button
    // 9, for example, passes -1, -1, 6, -1 for left, right, top and bottom, with 4 in all five
    // colour places.
    const int32_t colore = indice == 0 ? -1 : 4;
    Modello().ImpostaBordi(-1, b.sinistro, b.destro, b.alto, b.basso, 0, colore, colore, colore, colore, colore);
    f1book1_->setFocus(Qt::OtherFocusReason);
}

} // namespace zp
