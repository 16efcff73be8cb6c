/*
 * Builds and runs the window where a print form is drawn as movable boxes on a canvas. The
 * constructor creates the controls, connects them and fills the lists; from then on modello_ holds
 * the form, and the canvas labels and the fields below the canvas show it. Leaving the name box
 * loads a stored form: the canvas is emptied, the archive read into the model, and the model
 * shown. Registering goes the other way, from the block's controls into the model and then to the
 * archive. After a save or a deletion the model, the canvas, the selection and the loaded name are
 * reset together, since each of them refers to the same form.
 */
#include "printforms/REGVISUAL.h"

#include "platform/StampaAnteprima.h"
#include "platform/Stampanti.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/CampoTesto.h"
#include "platform/widgets/UscitaCampo.h"
#include "printforms/GeometriaModulo.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace zp {

namespace {

// One replacement colour chooser for the whole program, kept in a function static so that it is
// constructed at first use. While it is empty, ChiediColoreVisuale opens the normal dialog.
REGVISUAL::SceltaColore& SceltaColoreVisuale()
{
    static REGVISUAL::SceltaColore scelta;
    return scelta;
}

// A chooser set through ImpostaSceltaColore answers in place of the dialog, so nothing opens and
// `padre` is not used. No value means the dialog was closed without accepting, and callers then
// keep the colour they had.
std::optional<QColor> ChiediColoreVisuale(QWidget* padre, const QColor& iniziale)
{
    if (SceltaColoreVisuale())
        return SceltaColoreVisuale()(iniziale);
    QColorDialog dialogo(iniziale, padre);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.selectedColor();
}

// A hidden free box label: left 0, top 0, 2265 x 285 twips.
void LiberaEtichetta(EtichettaTela* e)
{
    e->hide();
    e->ImpostaRett({0, 0, kLarghezzaLibera, kAltezzaLibera});
}

// Selects the entry whose text matches in full, case included. When there is none the current
// selection stays as it was; it is not cleared.
void SelezionaTestoEsatto(QComboBox* combo, const QString& testo)
{
    const int i = combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

// Holds the wait cursor for the length of a scope. Qt stacks override cursors, so each one set
// must be restored once; doing it in the destructor covers the early returns too.
class CursoreAttesa {
public:
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Reads the number as the user writes it, with a decimal comma: "25,7" is turned into "25.7"
// before Val parses it. It is the counterpart of TestoValore and TestoCentimetri, which put the
// comma back.
double ValoreCampo(const QLineEdit* campo)
{
    QString testo = campo->text().trimmed();
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    return Val(testo);
}

// Up to 12 significant digits without trailing zeros, so a count of 3 shows as "3" and 2.5 as
// "2,5". MostraTestata uses it for rows and columns, whose fields take whole numbers.
QString TestoValore(double valore)
{
    QString testo = QString::number(valore, 'g', 12);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

// Fixed at one decimal, to match the fields made by `misura`: where DecimoCm returns 5 the text is
// "5,0", not "5".
QString TestoCentimetri(double cm)
{
    QString testo = QString::number(DecimoCm(cm), 'f', 1);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

// The chooser is shared by every window of this class and stays in place until it is replaced.
// Passing an empty one brings the dialog back.
void REGVISUAL::ImpostaSceltaColore(SceltaColore scelta)
{
    SceltaColoreVisuale() = std::move(scelta);
}

// The swatch label itself stores the colour, as the Window role of its palette. LeggiTestata reads
// the border colour from here, so anything that repaints Label18 another way would change what
// gets saved.
int32_t REGVISUAL::ColoreSwatch(const QLabel* swatch)
{
    return Valore_da_colore(swatch->palette().color(QPalette::Window));
}

// Works on a copy of the palette and sets it back, so the label's other colour roles survive. The
// colour is visible because `swatch` turned on the automatic background fill.
void REGVISUAL::ImpostaSwatch(QLabel* swatch, int32_t colore)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, Colore_da_valore(colore));
    swatch->setPalette(p);
}

// WA_DeleteOnClose makes the window destroy itself when closed, so it must be created with new and
// no pointer to it may be used after that. The controls have to be built first, because Carica
// fills them without checking for null.
REGVISUAL::REGVISUAL(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REGVISUAL"));
    setWindowTitle(QStringLiteral("Registrazione modulo"));
    setAttribute(Qt::WA_DeleteOnClose);
    CostruisciControlli();
    CollegaPannello();
    Carica();
}

// Creates the controls, mostly without a parent, then places them in layouts; installing the outer
// layouts on the pages and on the window is what gives the controls their parents and owners. A
// control created here but left out of the layouts would have neither.
void REGVISUAL::CostruisciControlli()
{
    auto nome = [](QWidget* w, const char* n) {
        w->setObjectName(QLatin1String(n));
        return w;
    };
    auto bottone = [&](const QString& testo, const char* n) {
        auto* b = new QPushButton(testo);
        nome(b, n);
        return b;
    };
    // A count of the central block: a whole number, digits only, refused
    // with a beep as they are typed or pasted beyond its `cifre`.
    auto intero = [&](const char* n, int cifre) {
        auto* e = new CampoNumero(QLatin1String(n), cifre, 0);
        e->SoloCifre(cifre);
        e->setMaximumWidth(50);
        // These fields send their events through eventFilter, which hands them on to
        // FiltroPannello.
        e->installEventFilter(this);
        return e;
    };
    // A place or a size in centimetres: a number field of one decimal
    // ("25,7"; a second decimal is refused as it comes), of four characters.
    auto misura = [&](const char* n, int interi) {
        auto* e = new CampoNumero(QLatin1String(n), interi, 1);
        e->setMaximumWidth(50);
        // Four characters count the comma as well: "99,9" just fits, and a field allowed four
        // whole digits has no room for a decimal once they are all typed.
        e->setMaxLength(4);
        e->installEventFilter(this);
        return e;
    };
    auto swatch = [&](const char* n) {
        auto* l = new QLabel;
        nome(l, n);
        // Without the automatic fill a child label does not paint its Window colour, and the
        // swatch would look empty whatever ImpostaSwatch sets.
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        l->setFixedSize(24, 16);
        return l;
    };

    TabPro1 = new QTabWidget;
    nome(TabPro1, "TabPro1");
    auto* selezione = new QWidget;
    auto* anteprima = new QWidget;
    TabPro1->addTab(selezione, QStringLiteral("Selezione"));
    TabPro1->addTab(anteprima, QStringLiteral("Anteprima"));
    // The page that goes hands the focus to the tabs (see eventFilter).
    selezione->installEventFilter(this);
    anteprima->installEventFilter(this);

    // Left column: insertion, its options and the central block.
    Command5 = bottone(QStringLiteral("Inserisci campo"), "Command5");
    check51 = new QCheckBox(QStringLiteral("Stesse dimensioni"));
    nome(check51, "check51");
    check52 = new QCheckBox(QStringLiteral("A destra"));
    nome(check52, "check52");
    check53 = new QCheckBox(QStringLiteral("Sotto"));
    nome(check53, "check53");
    Check54 = new QCheckBox(QStringLiteral("Testo + codice"));
    nome(Check54, "Check54");
    // Its rows (a copy prints at most 100) and its columns (at most 20).
    text51 = intero("text51", 3);
    text52 = intero("text52", 2);
    // The block's place: any whole part its four characters hold, which
    // leaving corrects when it is off the page.
    text53 = misura("text53", 4);
    text54 = misura("text54", 4);
    Combo8 = new QComboBox;
    nome(Combo8, "Combo8");
    Label18 = swatch("Label18");
    Command10 = bottone(QStringLiteral("..."), "Command10");
    Command7 = bottone(QStringLiteral("Inserisci righe centrali"), "Command7");
    XPButton201 = bottone(QStringLiteral("In secondo piano"), "XPButton201");
    command6 = bottone(QStringLiteral("Elimina campo"), "command6");

    auto* sinistra = new QVBoxLayout;
    sinistra->setSpacing(3);
    sinistra->addWidget(Command5);
    sinistra->addWidget(check51);
    sinistra->addWidget(check52);
    sinistra->addWidget(check53);
    sinistra->addWidget(Check54);
    auto* blocco = new QGridLayout;
    blocco->addWidget(new QLabel(QStringLiteral("Righe:")), 0, 0);
    blocco->addWidget(text51, 0, 1);
    blocco->addWidget(new QLabel(QStringLiteral("Colonne:")), 1, 0);
    blocco->addWidget(text52, 1, 1);
    blocco->addWidget(new QLabel(QStringLiteral("X:")), 2, 0);
    blocco->addWidget(text53, 2, 1);
    blocco->addWidget(new QLabel(QStringLiteral("Y:")), 3, 0);
    blocco->addWidget(text54, 3, 1);
    blocco->addWidget(new QLabel(QStringLiteral("Bordi campo")), 4, 0);
    blocco->addWidget(Combo8, 4, 1);
    auto* colore_blocco = new QHBoxLayout;
    colore_blocco->addWidget(Label18);
    colore_blocco->addWidget(Command10);
    blocco->addWidget(new QLabel(QStringLiteral("Colore bordo:")), 5, 0);
    blocco->addLayout(colore_blocco, 5, 1);
    sinistra->addLayout(blocco);
    sinistra->addWidget(Command7);
    sinistra->addWidget(XPButton201);
    sinistra->addWidget(command6);
    sinistra->addStretch();

    // The canvas and its labels.
    ViewPort1 = new TelaModulo;
    nome(ViewPort1, "ViewPort1");
    ViewPort1->setMinimumSize(813, 417);
    // The labels are a fixed pool, one for each field number, created hidden. Numbers start at 1,
    // as in modello_.campi and modello_.presente, so the same index serves the label, the field
    // and its flag. PulisciTela hides and resets labels instead of deleting them, so pointers in
    // LKK stay valid.
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i) {
        LKK[static_cast<size_t>(i)] = new EtichettaTela(ViewPort1, i, false);
        LiberaEtichetta(LKK[static_cast<size_t>(i)]);
    }
    for (int j = 1; j <= ModelloVisuale::kColonneCanvas; ++j) {
        EtichettaTela* m = new EtichettaTela(ViewPort1, j, true);
        // A column mark is 283 twips high, about half a centimetre. The height is set only here
        // among the steps that reset a mark: PulisciTela restores its place and width but leaves
        // the height alone.
        m->ImpostaRett({0, 0, kLarghezzaLibera, 283});
        LRR[static_cast<size_t>(j)] = m;
    }

    // The property panel: places and sizes up to 99 cm (a point typed is
    // the decimal comma there, a second decimal after it refused too).
    Text1 = misura("Text1", 2);
    Text2 = misura("Text2", 2);
    text3 = misura("text3", 2);
    text33 = misura("text33", 2);
    // Leaving a geometry field moves the highlighted field of the page;
    // leaving a block field corrects the block.
    for (QLineEdit* e : {Text1, Text2, text3, text33})
        SuUscita(e, this, [this, e] { CampoGeometria_LostFocus(e); });
    for (QLineEdit* e : {text51, text52, text53, text54})
        SuUscita(e, this, [this, e] { CampoBlocco_LostFocus(e); });
    Option3 = new QRadioButton(QStringLiteral("Testa"));
    nome(Option3, "Option3");
    Option4 = new QRadioButton(QStringLiteral("Coda"));
    nome(Option4, "Option4");
    // Radio buttons with the same parent exclude one another. Head or tail, code or text, and the
    // page orientation are three separate choices, so the first two pairs each get their own
    // container while the orientation pair sits directly in the window. Without the containers,
    // checking one choice would clear another.
    auto* gruppo_posizione = new QWidget;
    auto* gp = new QVBoxLayout(gruppo_posizione);
    gp->setContentsMargins(0, 0, 0, 0);
    gp->addWidget(Option3);
    gp->addWidget(Option4);
    Combo1 = new QComboBox;
    nome(Combo1, "Combo1");
    Misura_elenco_caratteri(Combo1);
    combo2 = new QComboBox;
    nome(combo2, "combo2");
    Check1 = new QCheckBox(QStringLiteral("G"));
    nome(Check1, "Check1");
    Check2 = new QCheckBox(QStringLiteral("S"));
    nome(Check2, "Check2");
    Check3 = new QCheckBox(QStringLiteral("C"));
    nome(Check3, "Check3");
    Label5 = swatch("Label5");
    command8 = bottone(QStringLiteral("..."), "command8");
    Combo4 = new QComboBox;
    nome(Combo4, "Combo4");
    Combo3 = new QComboBox;
    nome(Combo3, "Combo3");
    Label9 = swatch("Label9");
    Command1 = bottone(QStringLiteral("..."), "Command1");
    Label10 = swatch("Label10");
    Command2 = bottone(QStringLiteral("..."), "Command2");
    Check4 = new QCheckBox(QStringLiteral("Immagine:"));
    nome(Check4, "Check4");
    combo250 = new QComboBox;
    nome(combo250, "combo250");
    combo250->installEventFilter(this);
    Option5 = new QRadioButton(QStringLiteral("Codice"));
    nome(Option5, "Option5");
    Option6 = new QRadioButton(QStringLiteral("Testo"));
    nome(Option6, "Option6");
    auto* gruppo_contenuto = new QWidget;
    auto* gc = new QVBoxLayout(gruppo_contenuto);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->addWidget(Option5);
    gc->addWidget(Option6);
    label100 = new QLabel(QStringLiteral("Testo"));
    nome(label100, "label100");
    Combo100 = new QComboBox;
    nome(Combo100, "Combo100");
    QFont fisso(QStringLiteral("Courier New"));
    // The hint makes Qt look for another fixed-pitch font where Courier New is not installed. The
    // same font serves the code list here and the name box below.
    fisso.setStyleHint(QFont::Monospace);
    Combo100->setFont(fisso);
    text100 = new QLineEdit;
    nome(text100, "text100");

    // The property panel in three rows under the canvas, so that the
    // window keeps its own size.
    auto* pannello = new QGridLayout;
    pannello->setSpacing(3);
    pannello->addWidget(new QLabel(QStringLiteral("X:")), 0, 0);
    pannello->addWidget(Text1, 0, 1);
    pannello->addWidget(new QLabel(QStringLiteral("Y:")), 0, 2);
    pannello->addWidget(Text2, 0, 3);
    pannello->addWidget(new QLabel(QStringLiteral("L:")), 1, 0);
    pannello->addWidget(text3, 1, 1);
    pannello->addWidget(new QLabel(QStringLiteral("H:")), 1, 2);
    pannello->addWidget(text33, 1, 3);
    pannello->addWidget(new QLabel(QStringLiteral("Font")), 0, 4);
    pannello->addWidget(Combo1, 0, 5);
    pannello->addWidget(combo2, 0, 6);
    // Head or tail and the font's style on the row under the font.
    auto* stili = new QHBoxLayout;
    // The box was created vertical; changing its direction puts the two buttons side by side, so
    // they fit in the single row with the style boxes.
    gp->setDirection(QBoxLayout::LeftToRight);
    stili->addWidget(gruppo_posizione);
    stili->addSpacing(6);
    stili->addWidget(Check1);
    stili->addWidget(Check2);
    stili->addWidget(Check3);
    stili->addStretch();
    pannello->addLayout(stili, 1, 4, 1, 3);
    pannello->addWidget(new QLabel(QStringLiteral("Colore Font:")), 0, 7);
    pannello->addWidget(Label5, 0, 8);
    pannello->addWidget(command8, 0, 9);
    pannello->addWidget(new QLabel(QStringLiteral("Colore bordo:")), 1, 7);
    pannello->addWidget(Label9, 1, 8);
    pannello->addWidget(Command1, 1, 9);
    pannello->addWidget(new QLabel(QStringLiteral("Allin. testo")), 0, 10);
    pannello->addWidget(Combo4, 0, 11);
    pannello->addWidget(new QLabel(QStringLiteral("Bordi campo")), 1, 10);
    pannello->addWidget(Combo3, 1, 11);
    pannello->addWidget(new QLabel(QStringLiteral("Colore sfondo:")), 2, 10);
    auto* sfondo = new QHBoxLayout;
    sfondo->addWidget(Label10);
    sfondo->addWidget(Command2);
    sfondo->addStretch();
    pannello->addLayout(sfondo, 2, 11);
    pannello->addWidget(Check4, 2, 0, 1, 4);
    pannello->addWidget(combo250, 2, 4, 1, 2);
    auto* contenuto = new QHBoxLayout;
    gc->setDirection(QBoxLayout::LeftToRight);
    contenuto->addWidget(gruppo_contenuto);
    contenuto->addWidget(label100);
    // Combo100 and text100 share this place with equal stretch. One of them is hidden at a time,
    // starting with Combo100 in Carica, and the visible one then takes the whole width.
    contenuto->addWidget(Combo100, 1);
    contenuto->addWidget(text100, 1);
    pannello->addLayout(contenuto, 2, 6, 1, 4);

    auto* centro = new QVBoxLayout;
    centro->setSpacing(3);
    centro->addWidget(ViewPort1, 1);
    centro->addLayout(pannello);
    auto* disegno = new QHBoxLayout(selezione);
    disegno->setContentsMargins(2, 2, 2, 2);
    disegno->setSpacing(3);
    disegno->addLayout(sinistra);
    disegno->addLayout(centro, 1);

    // The preview tab.
    VS = new StampaAnteprima;
    nome(VS, "VS");
    Command15 = bottone(QStringLiteral("Ri&empi campi"), "Command15");
    Command16 = bottone(QStringLiteral("&Mostra codici"), "Command16");
    Command17 = bottone(QStringLiteral("S&tampa"), "Command17");
    auto* vista = new QVBoxLayout(anteprima);
    vista->addWidget(VS, 1);
    auto* comandi_vista = new QHBoxLayout;
    comandi_vista->addWidget(Command15);
    comandi_vista->addWidget(Command16);
    comandi_vista->addWidget(Command17);
    comandi_vista->addStretch();
    vista->addLayout(comandi_vista);

    // The name and the commands below the tabs.
    auto* Label12 = new QLabel(QStringLiteral("Nome del modulo"));
    nome(Label12, "Label12");
    Combo5 = new QComboBox;
    nome(Combo5, "Combo5");
    Combo5->setEditable(true);
    // The form's name takes no apostrophe, typed or pasted.
    Combo5->setLineEdit(new CampoTesto(QString(), QStringLiteral("'"), Combo5));
    // By default an editable combo adds the typed text to its list when Enter is pressed. Here a
    // name joins the list only once Command12_Click has saved the form.
    Combo5->setInsertPolicy(QComboBox::NoInsert);
    Combo5->setMaxVisibleItems(15);
    Combo5->setFont(fisso);
    // The limit belongs to the line edit, so it has to be set after setLineEdit has put the new
    // one in place.
    Combo5->lineEdit()->setMaxLength(40);
    Combo5->setMinimumWidth(320);
    // Leaving the name box for another control of the window, not for its
    // own list.
    SuUscita(Combo5, this, [this] { Combo5_LostFocus(); });
    Option11 = new QRadioButton(QStringLiteral("Orientamento verticale"));
    nome(Option11, "Option11");
    Option12 = new QRadioButton(QStringLiteral("Orientamento orizzontale"));
    nome(Option12, "Option12");
    Command12 = bottone(QStringLiteral("&Registra"), "Command12");
    Command18 = bottone(QStringLiteral("&Elimina modulo"), "Command18");
    Command14 = bottone(QStringLiteral("&Annulla"), "Command14");
    Command3 = bottone(QStringLiteral("Command3"), "Command3");
    // Hidden, but still connected below to Command3_Click, which creates archives; showing it
    // would put that one click away.
    Command3->hide();

    auto* nome_modulo = new QVBoxLayout;
    nome_modulo->addWidget(Label12);
    nome_modulo->addWidget(Combo5);
    auto* orientamento = new QVBoxLayout;
    orientamento->addWidget(Option11);
    orientamento->addWidget(Option12);
    auto* basso = new QHBoxLayout;
    basso->addLayout(nome_modulo);
    basso->addLayout(orientamento);
    basso->addStretch();
    basso->addWidget(Command12);
    basso->addWidget(Command18);
    basso->addWidget(Command14);
    basso->addWidget(Command3);

    auto* tutto = new QVBoxLayout(this);
    tutto->setContentsMargins(2, 2, 2, 2);
    tutto->setSpacing(3);
    tutto->addWidget(TabPro1, 1);
    tutto->addLayout(basso);
    // The "..." buttons of the colours as narrow as their dots.
    for (QPushButton* puntini : {Command10, command8, Command1, Command2})
        puntini->setFixedWidth(puntini->fontMetrics().horizontalAdvance(puntini->text()) + 20);
    // A client area of 15000 by 8910 twips.
    const auto pixel = [this](int twips) { return (twips * logicalDpiX() + 720) / 1440; };
    resize(pixel(15000), pixel(8910));

    connect(Command12, &QPushButton::clicked, this, &REGVISUAL::Command12_Click);
    connect(Command18, &QPushButton::clicked, this, &REGVISUAL::Command18_Click);
    connect(Command14, &QPushButton::clicked, this, &REGVISUAL::Command14_Click);
    connect(Command10, &QPushButton::clicked, this, &REGVISUAL::Command10_Click);
    connect(Command3, &QPushButton::clicked, this, &REGVISUAL::Command3_Click);
}

// The window's load.
void REGVISUAL::Carica()
{
    ApplicaSfondo(this, TabPro1);
    modello_.Azzera_campi_modulo();
    campo_selezionato_ = 0;
    modello_.LiberaTutto();

    // The printer's fonts; the settings' font selected when it is there.
    Combo1->addItems(Elenco_caratteri_stampante().value_or(QStringList()));
    Combo1->setCurrentIndex(Combo1->findText(QString::fromStdString(rec_param.carattere),
                                             Qt::MatchExactly | Qt::MatchCaseSensitive));
    for (int s = 8; s <= 72; ++s)
        combo2->addItem(QString::number(s));
    // The list starts at 8, so an entry's index is its size less 8. A setting of 12 selects index
    // 4; one below 8 selects index 2, which is size 10; one above 72 leaves nothing selected, as
    // with 80, whose index 72 is past the 65 entries. Changing the range of the loop means
    // changing this sum.
    const int dimensione = rec_param.dimensione;
    combo2->setCurrentIndex(dimensione >= 8 ? (dimensione - 8 < combo2->count() ? dimensione - 8 : -1) : 2);
    Combo3->addItems({QStringLiteral("Nessuno"), QStringLiteral("Tutti"), QStringLiteral("In alto"),
                      QStringLiteral("In basso"), QStringLiteral("In alto/basso")});
    Combo3->setCurrentIndex(0);
    Combo4->addItems({QStringLiteral("Sinistra"), QStringLiteral("Destra"), QStringLiteral("Centro")});
    Combo4->setCurrentIndex(0);
    Combo8->addItems({QStringLiteral("Nessuno"), QStringLiteral("Tutti"), QStringLiteral("Righe"),
                      QStringLiteral("Colonne")});
    Combo8->setCurrentIndex(3);
    combo250->addItems(FileImmagini());
    // A combo selects its first entry when items are added to an empty list, which would name an
    // image nobody chose.
    combo250->setCurrentIndex(-1);
    catalogo_ = Carica_elenco_codici();
    Combo100->addItems(catalogo_.voci);
    Combo100->setCurrentIndex(0);
    RiempiElencoNomi();
    // Filling the list makes the first stored name current. If it stayed there, merely leaving the
    // box would load that form.
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText(QString());

    Option11->setChecked(true);
    Option3->setChecked(true);
    Option6->setChecked(true);
    // Agrees with Option6 checked above: with "Testo" chosen the free text line is shown and the
    // list of codes is hidden.
    Combo100->hide();
    text100->show();
    CampiBloccoPredefiniti();
    for (QLineEdit* e : {Text1, Text2, text3, text33})
        e->setText(TestoCentimetri(0));
    ImpostaSwatch(Label5, 0);
    ImpostaSwatch(Label9, 0);
    ImpostaSwatch(Label18, 0);
    ImpostaSwatch(Label10, 0xFFFFFF);
    TabPro1->setCurrentIndex(0);
}

// Gives bare file names sorted by name, not paths. The folder name is appended to cartella_dati
// with no separator, so cartella_dati has to end with one. The extension is compared in lower
// case: "LOGO.JPG" is listed, "logo.jpeg" and "logo.png" are not. A folder that does not exist
// gives an empty list.
QStringList REGVISUAL::FileImmagini() const
{
    const QDir cartella(cartella_dati + QStringLiteral("ImmaginiModuli"));
    QStringList file;
    for (const QFileInfo& f : cartella.entryInfoList(QDir::Files, QDir::Name)) {
        const QString estensione = f.suffix().toLower();
        if (estensione == QLatin1String("bmp") || estensione == QLatin1String("ico") ||
            estensione == QLatin1String("jpg") || estensione == QLatin1String("gif"))
            file << f.fileName();
    }
    return file;
}

// Filling the list leaves its first name selected and written in the box, so both callers, Carica
// and Command18_Click, empty the box afterwards.
void REGVISUAL::RiempiElencoNomi()
{
    Combo5->clear();
    Combo5->addItems(NomiModuliVisuali());
}

// Puts back one row, one column and place 0 by 0. The border kind in Combo8 and the colour in
// Label18 are not touched, so they carry over to the next form unless a load changes them.
void REGVISUAL::CampiBloccoPredefiniti()
{
    text51->setText(QStringLiteral("1"));
    text52->setText(QStringLiteral("1"));
    text53->setText(TestoCentimetri(0));
    text54->setText(TestoCentimetri(0));
}

// The header values from the central block's controls into the model.
void REGVISUAL::LeggiTestata()
{
    TestataVisuale& t = modello_.testata;
    t.righe = ValoreCampo(text51);
    t.colonne = ValoreCampo(text52);
    t.x = ValoreCampo(text53);
    t.y = ValoreCampo(text54);
    // The border kind is stored as the text of the entry, and MostraTestata finds it again by that
    // text. Rewording an entry of Combo8 would stop forms already stored from selecting it.
    t.bordi = Combo8->currentText().toStdString();
    t.colore_bordo = ColoreSwatch(Label18);
    // 1 is vertical and 2 is horizontal; MostraTestata reads the same two values back.
    t.orientamento = Option12->isChecked() ? 2 : 1;
}

// The reverse of LeggiTestata. An orientation other than 1 or 2, or a border text that Combo8 does
// not list, leaves the control as it was. It must run before MostraCampiCaricati, which takes the
// block's place from text53 and text54.
void REGVISUAL::MostraTestata()
{
    const TestataVisuale& t = modello_.testata;
    text51->setText(TestoValore(t.righe));
    text52->setText(TestoValore(t.colonne));
    text53->setText(TestoCentimetri(t.x));
    text54->setText(TestoCentimetri(t.y));
    if (t.orientamento == 1)
        Option11->setChecked(true);
    else if (t.orientamento == 2)
        Option12->setChecked(true);
    SelezionaTestoEsatto(Combo8, QString::fromStdString(t.bordi));
    ImpostaSwatch(Label18, t.colore_bordo);
}

// Clearing the canvas: every box label and column mark hidden and freed,
// the guide line hidden.
void REGVISUAL::PulisciTela()
{
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i) {
        LiberaEtichetta(LKK[static_cast<size_t>(i)]);
        // Raising the labels in number order also resets their stacking: the last one raised is in
        // front, so higher numbers cover lower ones whatever the order was before.
        LKK[static_cast<size_t>(i)]->raise();
    }
    // Marks all field slots as unused. A load must therefore call PulisciTela before
    // CaricaModuloVisuale and not after it, or MostraCampiCaricati would find no field to show.
    modello_.presente.fill(false);
    for (int j = 1; j <= ModelloVisuale::kColonneCanvas; ++j) {
        EtichettaTela* m = LRR[static_cast<size_t>(j)];
        m->hide();
        m->ImpostaLeft(0);
        m->ImpostaTop(0);
        // The width matters even while the mark is hidden, because MostraCampiCaricati adds it up
        // when it works out the left edge of the marks that follow.
        m->ImpostaWidth(kLarghezzaLibera);
    }
    modello_.colonna_presente.fill(false);
    ViewPort1->NascondiGuida();
}

// The label of box i restyled from the model: font, styles, alignment and
// caption.
void REGVISUAL::StileEtichetta(int i)
{
    // Labels are reused from form to form, and a value the field does not supply leaves the
    // label's own in place: an empty font name keeps the family, an unknown alignment keeps the
    // alignment, and a content kind other than 1 or 2 keeps the caption.
    EtichettaTela* e = LKK[static_cast<size_t>(i)];
    const CampoVisuale& c = modello_.campi[static_cast<size_t>(i)];
    QFont f = e->font();
    if (!c.carattere.empty())
        f.setFamily(QString::fromStdString(c.carattere));
    // pointSizeF returns -1 for a font sized in pixels, so 10 is passed as the current size in
    // that case.
    f.setPointSizeF(DimensioneEtichetta(c.dimensione, f.pointSizeF() > 0 ? f.pointSizeF() : 10));
    f.setBold(c.grassetto == 1);
    f.setUnderline(c.sottolineato == 1);
    f.setItalic(c.corsivo == 1);
    e->setFont(f);
    // "Giustif." has no entry in Combo4, but a stored field may carry it; the label shows it
    // aligned left.
    if (c.allineamento == "Sinistra" || c.allineamento == "Giustif.")
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    else if (c.allineamento == "Destra")
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (c.allineamento == "Centro")
        e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (c.tipo_contenuto == 1)
        e->setText(QString::fromStdString(c.codice));
    else if (c.tipo_contenuto == 2)
        e->setText(QString::fromStdString(c.testo));
}

// The model keeps centimetres on the page, the label keeps twips within the visible canvas. Only
// the top takes off the scroll, as the canvas scrolls vertically: a field at y = 2 stands at 2 *
// kTwipPerCm less the scroll. The label is right for the scroll at the moment of the call, and a
// later change of scroll has to move it again.
void REGVISUAL::MostraEtichettaCampo(int i)
{
    EtichettaTela* e = LKK[static_cast<size_t>(i)];
    const CampoVisuale& c = modello_.campi[static_cast<size_t>(i)];
    e->show();
    e->ImpostaTop(c.y * kTwipPerCm - ViewPort1->Scroll());
    e->ImpostaLeft(c.x * kTwipPerCm);
    e->ImpostaHeight(c.altezza * kTwipPerCm);
    e->ImpostaWidth(c.larghezza * kTwipPerCm);
    StileEtichetta(i);
}

// The labels and marks of the form just loaded.
void REGVISUAL::MostraCampiCaricati()
{
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i)
        if (modello_.presente[static_cast<size_t>(i)])
            MostraEtichettaCampo(i);
    const double x = ValoreCampo(text53);
    const double y = ValoreCampo(text54);
    // The running left edge of the block's columns: each mark starts where the one before it ends.
    // With x = 2 and widths of 3 and 5 cm the marks start at 2 and 5 cm, and a third one at 10.
    double sinistra = x * kTwipPerCm;
    for (int j = 1; j <= ModelloVisuale::kColonneCanvas; ++j) {
        EtichettaTela* m = LRR[static_cast<size_t>(j)];
        if (modello_.colonna_presente[static_cast<size_t>(j)]) {
            m->show();
            m->ImpostaTop(y * kTwipPerCm - ViewPort1->Scroll());
            m->ImpostaWidth(modello_.colonne[static_cast<size_t>(j)].larghezza * kTwipPerCm);
            m->ImpostaLeft(sinistra);
        }
        // A mark not shown counts with its cleared width.
        sinistra += m->Width();
    }
}

// Loads the named form if it is stored, replacing the design on the canvas without asking. An
// empty name does nothing. A name that is not stored only brings back the first tab and the top of
// the page, and the design stays, which is how a form is drawn first and named later, or saved
// again under a new name.
void REGVISUAL::Combo5_LostFocus()
{
    const QString nome = Combo5->currentText();
    if (ChiaveModuloVisuale(nome).isEmpty())
        return;
    TabPro1->setCurrentIndex(0);
    ViewPort1->ImpostaScroll(0);
    if (!EsisteModuloVisuale(nome))
        return;
    CursoreAttesa attesa;
    PulisciTela();
    // The controls go into the model before the load and come back from it through MostraTestata,
    // so a header value that the load does not set keeps what the window was showing. The defaults
    // written in between affect the controls alone.
    LeggiTestata();
    const EsitoCaricamento esito = CaricaModuloVisuale(nome, modello_);
    CampiBloccoPredefiniti();
    Check4->setChecked(false);
    combo250->setCurrentIndex(-1);
    MostraTestata();
    MostraCampiCaricati();
    // A panel change after the load must not reach a slot of the form that
    // was on the canvas before.
    campo_selezionato_ = 0;
    colonna_selezionata_ = 0;
    // Kept as the key, not as typed, because Command12_Click compares it with the key of the name
    // being saved.
    nome_caricato_ = ChiaveModuloVisuale(nome);
    if (esito.campi_non_caricati > 0 || esito.colonne_non_caricate > 0) {
        Messaggio(QStringLiteral("Il modulo contiene %1 campi numerati oltre 300 e %2 colonne oltre la ventesima, "
                                 "che il disegno non può mostrare: non sono stati caricati.")
                      .arg(esito.campi_non_caricati)
                      .arg(esito.colonne_non_caricate),
                  48, QString());
    }
}

// Saves the design under the name in the box, then empties the window for the next form. Until the
// save has succeeded nothing is cleared, so every refusal or failure returns with the design still
// on the canvas.
void REGVISUAL::Command12_Click()
{
    const QString testo = Combo5->currentText();
    const QString nome = ChiaveModuloVisuale(testo);
    if (nome.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato inserito il nome del modulo"), 48, QString());
        return;
    }
    const auto sovrascrivere = [] {
        // An answer of 7 counts as a refusal; any other goes ahead. The same test is used for the
        // other questions of this window.
        return Messaggio(QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"), 292, QString()) != 7;
    };
    bool esisteva = EsisteModuloVisuale(nome);
    if (esisteva && !sovrascrivere())
        return;
    // Records of the stored form that the canvas could not hold would be
    // lost by overwriting it.
    const int persi = modello_.campi_non_caricati + modello_.colonne_non_caricate;
    if (esisteva && persi > 0 && nome == nome_caricato_ &&
        Messaggio(QStringLiteral("Il modulo registrato contiene %1 campi o colonne che non sono stati caricati: "
                                 "registrandolo andranno persi. Continuare?")
                      .arg(persi),
                  292, QString()) == 7)
        return;
    // A form not stored when looked up is only inserted: one of that name
    // registered meanwhile at another workstation is replaced only when the
    // user says so.
    bool gia_registrato = false;
    bool registrato = false;
    {
        // The inner block ends the wait cursor before the question that may follow is put to the
        // user.
        CursoreAttesa attesa;
        LeggiTestata();
        // With a null pointer the call may replace the stored form. With the flag's address it
        // must not, and it reports through the flag that the name was already taken.
        registrato = RegistraModuloVisuale(nome, modello_, esisteva ? nullptr : &gia_registrato);
    }
    if (gia_registrato) {
        if (!sovrascrivere())
            return;
        esisteva = true;
        CursoreAttesa attesa;
        registrato = RegistraModuloVisuale(nome, modello_);
    }
    if (!registrato)
        return; // reported; the design stays on the canvas
    CampiBloccoPredefiniti();
    Check4->setChecked(false);
    combo250->setCurrentIndex(-1);
    modello_.Azzera_campi_modulo();
    // Cleared along with the loaded name, so that the next form saved does not raise the warning
    // about records left out of this one.
    modello_.campi_non_caricati = modello_.colonne_non_caricate = 0;
    nome_caricato_.clear();
    // The name joins the list, and the box is left empty: the first name
    // of an empty list would otherwise become its current entry.
    if (!esisteva)
        Combo5->addItem(nome);
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText(QString());
    PulisciTela();
    campo_selezionato_ = 0;
    colonna_selezionata_ = 0;
    TabPro1->setCurrentIndex(0);
    ViewPort1->ImpostaScroll(0);
}

// Asks twice, and a refusal at either question leaves the archive and the canvas as they are.
// Afterwards the window is emptied even if the design on the canvas was not the form deleted,
// because only the name in the box is looked at.
void REGVISUAL::Command18_Click()
{
    const QString nome = ChiaveModuloVisuale(Combo5->currentText());
    if (nome.isEmpty())
        return;
    if (Messaggio(QStringLiteral("Conferma cancellazione del modulo selezionato"), 292, QStringLiteral("Vrask")) == 7)
        return;
    if (Messaggio(QStringLiteral("Riconferma cancellazione"), 292, QStringLiteral("Vrask")) == 7)
        return;
    EliminaModuloVisuale(nome);
    CampiBloccoPredefiniti();
    modello_.Azzera_campi_modulo();
    modello_.campi_non_caricati = modello_.colonne_non_caricate = 0;
    nome_caricato_.clear();
    Combo5->setEditText(QString());
    TabPro1->setCurrentIndex(0);
    PulisciTela();
    campo_selezionato_ = 0;
    colonna_selezionata_ = 0;
    // The list is read again from the archive, which removes the deleted name; this selects the
    // first remaining one, so the box is emptied once more below.
    RiempiElencoNomi();
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText(QString());
}

// Asks nothing about a design not yet saved. Closing also destroys the window, because of
// WA_DeleteOnClose.
void REGVISUAL::Command14_Click()
{
    close();
}

// A chooser set from outside may return an invalid colour, and it is treated like a cancelled
// dialog. Callers can therefore store whatever value they receive.
std::optional<QColor> REGVISUAL::ChiediColore(const QColor& iniziale)
{
    const std::optional<QColor> colore = ChiediColoreVisuale(this, iniziale);
    if (colore && colore->isValid())
        return colore;
    return std::nullopt;
}

// Changes only the swatch. The colour reaches the model when LeggiTestata next runs, at a save or
// before a load.
void REGVISUAL::Command10_Click()
{
    const std::optional<QColor> colore = ChiediColore(Colore_da_valore(ColoreSwatch(Label18)));
    if (colore)
        ImpostaSwatch(Label18, Valore_da_colore(*colore));
}

// Creates the three archives a visual form is spread over. Each Errore_archivi call stands right
// after the creation it reports on and names that archive, so the pairs must stay together.
void REGVISUAL::Command3_Click()
{
    CreaArchivio(NomeArchivio(QStringLiteral("modulo2")), QStringLiteral("modulo2"));
    Errore_archivi(1, kArchivioModuloVisuale, 1480);
    CreaArchivio(NomeArchivio(QStringLiteral("modulo2c")), QStringLiteral("modulo2c"));
    Errore_archivi(1, kArchivioModuloCampi, 1480);
    CreaArchivio(NomeArchivio(QStringLiteral("modulo2r")), QStringLiteral("modulo2r"));
    Errore_archivi(1, kArchivioModuloRighe, 1480);
}

bool REGVISUAL::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A page of the tabs hidden with the focus on one of its controls would
    // pass the focus to the next control of the window, the name box, whose
    // leaving loads the stored form over the work on the canvas: the tabs
    // take the focus instead, until the page shown takes it.
    if (evento->type() == QEvent::Hide && TabPro1->isVisible()) {
        auto* pagina = qobject_cast<QWidget*>(oggetto);
        QWidget* fuoco = QApplication::focusWidget();
        // The filter also sees the single fields, and indexOf limits this step to the pages of the
        // tabs. The focus moves only when it is inside the page being hidden; elsewhere in the
        // window it is left alone.
        if (pagina && TabPro1->indexOf(pagina) >= 0 && fuoco && pagina->isAncestorOf(fuoco))
            TabPro1->tabBar()->setFocus(Qt::OtherFocusReason);
    }
    // The focus step does not consume the event, so a Hide still gets here and to the base class.
    if (FiltroPannello(oggetto, evento))
        return true;
    return QWidget::eventFilter(oggetto, evento);
}

// Places the window the first time it is shown and never again, so a window the user has moved
// keeps its place when it is hidden and shown later.
void REGVISUAL::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (posizionata_)
        return;
    posizionata_ = true;
    // Centred across, its top at the top of the space: the page needs all
    // the height it can get.
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The zero keeps the left edge in view when the frame is wider than the area: a frame of
        // 1000 in a viewport of 800 would otherwise start at -100. In a viewport of 1200 it starts
        // at 100.
        if (QMdiArea* area = cornice->mdiArea())
            cornice->move(std::max(0, (area->viewport()->width() - cornice->width()) / 2), 0);
        return;
    }
    // Inside another widget the position belongs to the parent, so only a top-level window is
    // moved.
    if (!isWindow())
        return;
    if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        // The free area need not start at 0, with a second screen or a bar at the edge. For an
        // area starting at 1920 and 1920 wide, a frame of 1000 goes to 1920 + 460 = 2380.
        move(area.left() + std::max(0, (area.width() - frameGeometry().width()) / 2), area.top());
    }
}

} // namespace zp
