// The visual designer's work on the form: selecting and moving boxes and
// columns with the mouse, the property panel and its write-back, inserting
// and deleting boxes, laying out the central columns, and the previews.
#include "printforms/REGVISUAL.h"

#include "output/ANTEP.h"
#include "platform/StampaAnteprima.h"
#include "platform/StampaDisegno.h"
#include "platform/widgets/Tastierino.h"
#include "storage/Messaggio.h"
#include "storage/ParametriApplica.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zp {

namespace {

// This colour is also state: CampoEvidenziato finds the selected box by looking for it, and
// LKK_MouseMove ignores a box without it. Giving a label this background for any other reason
// would make it count as selected.
const QColor kGialloSelezione(0xFF, 0xFF, 0xC0);

// Lock and colour change together, so the user sees which fields are editable.
// CampoGeometria_LostFocus later relies on the read-only flag to know whether the field had been
// opened.
void SfondoCampoGeometria(QLineEdit* campo, bool sola_lettura)
{
    campo->setReadOnly(sola_lettura);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, sola_lettura ? kGialloSelezione : QColor(Qt::white));
    campo->setPalette(p);
}

// The match is exact and case-sensitive. A text that isn't in the list gives index -1, which
// leaves the combo with nothing selected rather than with the previous entry.
void ScegliVoce(QComboBox* combo, const QString& testo)
{
    const int i = combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(i);
}

QStringList VociCombo(const QComboBox* combo)
{
    QStringList voci;
    for (int i = 0; i < combo->count(); ++i)
        voci << combo->itemText(i);
    return voci;
}

} // namespace

// The panel's events, each reaching the write-back as the designer wants.
void REGVISUAL::CollegaPannello()
{
    AbilitaVirgolaTastierino(this);
    // "entrambi" serves the properties that boxes and columns share, "solo_campo" those that only
    // a box has. The signals used for them (clicked, activated, textEdited) fire on the user's
    // action and not on setChecked, setCurrentIndex or setText, so MostraPannello can fill the
    // controls without starting a write-back.
    auto entrambi = [this] { AggiornaSelezionato(); };
    auto solo_campo = [this] { Aggiorna_campo(); };
    for (QCheckBox* c : {Check1, Check2, Check3})
        connect(c, &QCheckBox::clicked, this, entrambi);
    for (QComboBox* c : {Combo1, combo2, Combo4, Combo100})
        connect(c, &QComboBox::activated, this, entrambi);
    for (QComboBox* c : {Combo3, combo250})
        connect(c, &QComboBox::activated, this, solo_campo);
    connect(Option3, &QRadioButton::clicked, this, solo_campo);
    connect(Option4, &QRadioButton::clicked, this, solo_campo);
    connect(Option5, &QRadioButton::clicked, this, &REGVISUAL::Option5_Click);
    connect(Option6, &QRadioButton::clicked, this, &REGVISUAL::Option6_Click);
    connect(text100, &QLineEdit::textEdited, this, entrambi);
    connect(Check4, &QCheckBox::clicked, this, &REGVISUAL::Check4_Click);
    connect(command8, &QPushButton::clicked, this, &REGVISUAL::command8_Click);
    connect(Command1, &QPushButton::clicked, this, &REGVISUAL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGVISUAL::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &REGVISUAL::Command5_Click);
    connect(command6, &QPushButton::clicked, this, &REGVISUAL::command6_Click);
    connect(Command7, &QPushButton::clicked, this, &REGVISUAL::Command7_Click);
    connect(XPButton201, &QPushButton::clicked, this, &REGVISUAL::XPButton201_Click);
    connect(Command15, &QPushButton::clicked, this, &REGVISUAL::Anteprima_riempita);
    connect(Command16, &QPushButton::clicked, this, &REGVISUAL::Anteprima_codici);
    connect(Command17, &QPushButton::clicked, this, &REGVISUAL::Command17_Click);
    // Tab 1 is redrawn each time it comes to the front, so it follows the edits made on the canvas
    // in the meantime.
    connect(TabPro1, &QTabWidget::currentChanged, this, [this](int scheda) {
        if (scheda == 1)
            Anteprima_codici();
    });
    // "A destra" and "Sotto" exclude each other.
    connect(check52, &QCheckBox::toggled, this, [this](bool spuntato) { check53->setEnabled(!spuntato); });
    // toggled also fires on setChecked, so the enabled state follows changes made by code; the
    // clicked handlers below react to the user alone.
    connect(check53, &QCheckBox::toggled, this, [this](bool spuntato) { check52->setEnabled(!spuntato); });
    connect(check52, &QCheckBox::clicked, this, [this](bool spuntato) {
        if (spuntato)
            check53->setChecked(false);
    });
    connect(check53, &QCheckBox::clicked, this, [this](bool spuntato) {
        if (spuntato)
            check52->setChecked(false);
    });
    // The labels are numbered from 1 and slot 0 of the array stays unused. Each handler asks the
    // label for its index, so the loop variable needn't be captured.
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i) {
        EtichettaTela* e = LKK[static_cast<size_t>(i)];
        e->mouseDown = [this](EtichettaTela* l, int b, double x, double y) { LKK_MouseDown(l->Indice(), b, x, y); };
        e->mouseMove = [this](EtichettaTela* l, int b, double x, double y) { LKK_MouseMove(l->Indice(), b, x, y); };
        e->mouseUp = [this](EtichettaTela* l, int b, double x, double y) { LKK_MouseUp(l->Indice(), b, x, y); };
        e->click = [this](EtichettaTela* l) { LKK_Click(l->Indice()); };
    }
    for (int j = 1; j <= ModelloVisuale::kColonneCanvas; ++j) {
        EtichettaTela* e = LRR[static_cast<size_t>(j)];
        e->mouseDown = [this](EtichettaTela* l, int b, double x, double y) { LRR_MouseDown(l->Indice(), b, x, y); };
        e->mouseMove = [this](EtichettaTela* l, int b, double x, double y) { LRR_MouseMove(l->Indice(), b, x, y); };
        e->mouseUp = [this](EtichettaTela* l, int b, double x, double y) { LRR_MouseUp(l->Indice(), b, x, y); };
        e->click = [this](EtichettaTela* l) { LRR_Click(l->Indice()); };
    }
}

// ---- The panel -------------------------------------------------------------

ElenchiPannello REGVISUAL::Elenchi() const
{
    ElenchiPannello e;
    e.caratteri = VociCombo(Combo1);
    e.dimensioni = VociCombo(combo2);
    e.bordi = VociCombo(Combo3);
    e.allineamenti = VociCombo(Combo4);
    e.catalogo = VociCombo(Combo100);
    e.immagini = VociCombo(combo250);
    return e;
}

// Takes a snapshot of the controls, which is the one form in which the panel reaches the model:
// every write-back passes the result of this method on. The opposite direction is MostraPannello.
PannelloVisuale REGVISUAL::LeggiPannello() const
{
    PannelloVisuale p;
    // 0 means that neither button is chosen; MostraPannello then leaves both as they are. The
    // content kind below works the same way, with 1 for the code and 2 for the text.
    p.posizione = Option3->isChecked() ? 1 : (Option4->isChecked() ? 2 : 0);
    p.x = ValoreCampo(Text1);
    p.y = ValoreCampo(Text2);
    p.l = ValoreCampo(text3);
    p.h = ValoreCampo(text33);
    p.carattere = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    p.dimensione = combo2->currentIndex() >= 0 ? combo2->currentText() : QString();
    p.grassetto = Check1->isChecked();
    p.sottolineato = Check2->isChecked();
    p.corsivo = Check3->isChecked();
    p.colore_carattere = ColoreSwatch(Label5);
    p.bordi = Combo3->currentText();
    p.allineamento = Combo4->currentText();
    p.colore_bordo = ColoreSwatch(Label9);
    p.colore_sfondo = ColoreSwatch(Label10);
    p.tipo = Option5->isChecked() ? 1 : (Option6->isChecked() ? 2 : 0);
    p.voce_catalogo = Combo100->currentText();
    p.testo = text100->text();
    p.immagine = Check4->isChecked();
    // With no selection the file name is empty, which is how unticking the picture or pressing
    // Delete in the list reaches the box.
    p.file_immagine = combo250->currentIndex() >= 0 ? combo250->currentText() : QString();
    return p;
}

// Fills the controls without running their click handlers, so what those handlers do besides the
// write-back (switching between list and text box, refilling the pictures) is repeated here by
// hand.
void REGVISUAL::MostraPannello(const PannelloVisuale& p)
{
    if (p.posizione == 1)
        Option3->setChecked(true);
    else if (p.posizione == 2)
        Option4->setChecked(true);
    Text1->setText(TestoCentimetri(p.x));
    Text2->setText(TestoCentimetri(p.y));
    text3->setText(TestoCentimetri(p.l));
    text33->setText(TestoCentimetri(p.h));
    ScegliVoce(Combo1, p.carattere);
    ScegliVoce(combo2, p.dimensione);
    Check1->setChecked(p.grassetto);
    Check2->setChecked(p.sottolineato);
    Check3->setChecked(p.corsivo);
    ImpostaSwatch(Label5, p.colore_carattere);
    ScegliVoce(Combo3, p.bordi);
    ScegliVoce(Combo4, p.allineamento);
    ImpostaSwatch(Label9, p.colore_bordo);
    ImpostaSwatch(Label10, p.colore_sfondo);
    // The list and the text box share one place and one caption, so just one of them may be
    // visible. With kind 0 the previous state stays.
    if (p.tipo == 1) {
        Option5->setChecked(true);
        Combo100->show();
        text100->hide();
        label100->setText(QStringLiteral("Codice"));
        ScegliVoce(Combo100, p.voce_catalogo);
    } else if (p.tipo == 2) {
        Option6->setChecked(true);
        text100->setText(p.testo);
        text100->show();
        Combo100->hide();
        label100->setText(QStringLiteral("Testo"));
    }
    // The picture list is rebuilt only when the tick really changes. If it was already ticked, the
    // list is in place and only the selection below has to move.
    if (Check4->isChecked() != p.immagine) {
        Check4->setChecked(p.immagine);
        // The check box's click: the picture list refilled or cleared.
        if (p.immagine)
            RiempiImmagini();
        else
            combo250->setCurrentIndex(-1);
    }
    // This must come after the refill, because RiempiImmagini empties the list and ends with
    // nothing selected.
    ScegliVoce(combo250, p.file_immagine);
}

// Asks for the file names again at each call, so the list follows the folder's content. The index
// is reset at the end because Qt selects the first entry when items are added to an empty combo,
// and that would choose a picture nobody picked.
void REGVISUAL::RiempiImmagini()
{
    combo250->clear();
    combo250->addItems(FileImmagini());
    combo250->setCurrentIndex(-1);
}

void REGVISUAL::Carica_pannello_campo()
{
    if (campo_selezionato_ < 1 || campo_selezionato_ > ModelloVisuale::kCampi)
        return;
    // The panel's present values are the starting point: whatever the load leaves alone goes back
    // into the controls unchanged. The zp:: below is required, since the method of the same name
    // hides the free function.
    PannelloVisuale p = LeggiPannello();
    zp::Carica_pannello_campo(modello_.campi[static_cast<size_t>(campo_selezionato_)], p, Elenchi());
    MostraPannello(p);
}

// Works as the loading of a box does, but on the column's entry. An index outside
// 1..kColonneCanvas, such as the 0 of "nothing selected", leaves the panel untouched.
void REGVISUAL::Carica_pannello_colonna()
{
    if (colonna_selezionata_ < 1 || colonna_selezionata_ > ModelloVisuale::kColonneCanvas)
        return;
    PannelloVisuale p = LeggiPannello();
    zp::Carica_pannello_colonna(modello_.colonne[static_cast<size_t>(colonna_selezionata_)], p, Elenchi());
    MostraPannello(p);
}

// The label is restyled only when the free function returns true. It receives the loading flag
// too, so that it can tell a write-back that happens while the panel is being filled.
void REGVISUAL::Aggiorna_campo()
{
    if (zp::Aggiorna_campo(modello_, campo_selezionato_, caricamento_campo_, LeggiPannello()))
        StileEtichetta(campo_selezionato_);
}

void REGVISUAL::Aggiorna_colonna()
{
    zp::Aggiorna_colonna(modello_, colonna_selezionata_, caricamento_colonna_, LeggiPannello());
}

// The selection methods reset one index when they set the other, so at most one branch has work to
// do. With both at 0 the panel can be changed without touching the model.
void REGVISUAL::AggiornaSelezionato()
{
    if (campo_selezionato_ > 0)
        Aggiorna_campo();
    if (colonna_selezionata_ > 0)
        Aggiorna_colonna();
}

void REGVISUAL::Option5_Click()
{
    Combo100->show();
    text100->hide();
    label100->setText(QStringLiteral("Codice"));
    // clear() doesn't emit textEdited, so the change of kind and the emptied text reach the model
    // together, in the single write-back below.
    text100->clear();
    AggiornaSelezionato();
}

void REGVISUAL::Option6_Click()
{
    Combo100->hide();
    text100->show();
    label100->setText(QStringLiteral("Testo"));
    AggiornaSelezionato();
}

// After ticking, the list is full but nothing is chosen, so the box is first stored as a picture
// without a file name. The name follows when the user picks an entry.
void REGVISUAL::Check4_Click()
{
    if (Check4->isChecked())
        RiempiImmagini();
    else
        combo250->setCurrentIndex(-1);
    Aggiorna_campo();
}

void REGVISUAL::combo250_KeyDown(int tasto)
{
    // Changing the index by code doesn't emit activated, so the write-back below has to be called
    // explicitly.
    if (tasto == Qt::Key_Delete)
        combo250->setCurrentIndex(-1);
    Aggiorna_campo();
}

// The swatch itself holds the current colour: it presets the dialog, takes the answer and is then
// read by LeggiPannello. A cancelled dialog returns no value and changes neither swatch nor model.
void REGVISUAL::command8_Click()
{
    const std::optional<QColor> c = ChiediColore(Colore_da_valore(ColoreSwatch(Label5)));
    if (!c)
        return;
    ImpostaSwatch(Label5, Valore_da_colore(*c));
    AggiornaSelezionato();
}

void REGVISUAL::Command1_Click()
{
    const std::optional<QColor> c = ChiediColore(Colore_da_valore(ColoreSwatch(Label9)));
    if (!c)
        return;
    ImpostaSwatch(Label9, Valore_da_colore(*c));
    // The border belongs to boxes only, so a selected column isn't written here, unlike with the
    // font and back colours.
    Aggiorna_campo();
}

void REGVISUAL::Command2_Click()
{
    const std::optional<QColor> c = ChiediColore(Colore_da_valore(ColoreSwatch(Label10)));
    if (!c)
        return;
    ImpostaSwatch(Label10, Valore_da_colore(*c));
    AggiornaSelezionato();
}

// ---- Selection and the mouse ------------------------------------------------

void REGVISUAL::Deseleziona_tutto()
{
    // This clears the visible marks only. campo_selezionato_ and colonna_selezionata_ keep their
    // values, so the caller has to set them. Hidden labels are included.
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i)
        LKK[static_cast<size_t>(i)]->ImpostaSfondo(Qt::white);
    for (int j = 1; j <= ModelloVisuale::kColonneCanvas; ++j)
        LRR[static_cast<size_t>(j)]->setText(QString());
}

// Reads the selection from the canvas and not from campo_selezionato_. It returns the first
// highlighted box, or 0 when there is none.
int REGVISUAL::CampoEvidenziato() const
{
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i)
        if (LKK[static_cast<size_t>(i)]->Sfondo() == kGialloSelezione)
            return i;
    return 0;
}

void REGVISUAL::GeometriaNelPannello(const EtichettaTela* e)
{
    Text1->setText(TestoCentimetri(CmDaTwip(e->Left())));
    // A label's Top counts from the visible edge of the canvas, while the panel shows the place on
    // the page. A box at Top 1000 with the canvas scrolled by 500 twips therefore lies at 1500.
    // CampoGeometria_LostFocus makes the opposite conversion.
    Text2->setText(TestoCentimetri(CmDaTwip(e->Top() + ViewPort1->Scroll())));
    text3->setText(TestoCentimetri(CmDaTwip(e->Width())));
    text33->setText(TestoCentimetri(CmDaTwip(e->Height())));
}

void REGVISUAL::LKK_Click(int i)
{
    colonna_selezionata_ = 0;
    campo_selezionato_ = i;
    // The order matters: Deseleziona_tutto whitens this box too, so the highlight has to follow
    // it.
    Deseleziona_tutto();
    EtichettaTela* e = LKK[static_cast<size_t>(i)];
    e->ImpostaSfondo(kGialloSelezione);
    e->raise();
    // The flag is up just while the panel is being filled, so a write-back in that time is
    // recognisable as part of loading and not as an edit.
    caricamento_campo_ = true;
    Carica_pannello_campo();
    caricamento_campo_ = false;
}

void REGVISUAL::LRR_Click(int j)
{
    colonna_selezionata_ = j;
    Deseleziona_tutto();
    campo_selezionato_ = 0;
    for (int k = 1; k <= ModelloVisuale::kColonneCanvas; ++k)
        LRR[static_cast<size_t>(k)]->setText(QString());
    EtichettaTela* m = LRR[static_cast<size_t>(j)];
    // The "X" is the column's selection mark, and LRR_MouseMove tests for it before reacting.
    m->setText(QStringLiteral("X"));
    // The mark's measures go into the text fields first, because Carica_pannello_colonna starts
    // from what the panel shows.
    GeometriaNelPannello(m);
    caricamento_colonna_ = true;
    Carica_pannello_colonna();
    caricamento_colonna_ = false;
}

void REGVISUAL::LKK_MouseDown(int i, int pulsante, double x, double y)
{
    if (pulsante != 1)
        return;
    // The point of the press within the label is kept so that a drag can hold the box at the spot
    // where it was grabbed.
    x_pressione_ = TwipInteri(x);
    y_pressione_ = TwipInteri(y);
    ultima_ = {};
    // The pointer's shape, set by the preceding LKK_MouseMove, decides what the press starts: an
    // edge pointer means resizing, any other one moving. Changing the pointers there also changes
    // the behaviour here.
    const int puntatore = LKK[static_cast<size_t>(i)]->Puntatore();
    const bool bordo = puntatore == PuntatoreVerticale || puntatore == PuntatoreOrizzontale;
    in_spostamento_ = !bordo;
    in_ridimensionamento_ = bordo;
}

void REGVISUAL::LRR_MouseDown(int j, int pulsante, double x, double y)
{
    if (pulsante != 1)
        return;
    x_pressione_ = TwipInteri(x);
    y_pressione_ = TwipInteri(y);
    ultima_ = {};
    // A column can't be dragged. It only changes width, so a press away from its side edges starts
    // nothing.
    if (LRR[static_cast<size_t>(j)]->Puntatore() == PuntatoreOrizzontale) {
        in_spostamento_ = false;
        in_ridimensionamento_ = true;
    }
}

void REGVISUAL::LKK_MouseUp(int i, int, double, double)
{
    // Releasing any button ends both kinds of work. The pointer goes back to the default until the
    // next movement chooses a zone again.
    in_spostamento_ = in_ridimensionamento_ = false;
    LKK[static_cast<size_t>(i)]->ImpostaPuntatore(PuntatorePredefinito);
}

void REGVISUAL::LRR_MouseUp(int j, int, double, double)
{
    in_spostamento_ = in_ridimensionamento_ = false;
    LRR[static_cast<size_t>(j)]->ImpostaPuntatore(PuntatorePredefinito);
}

// Also runs while the mouse merely passes over, to choose the pointer. Only the highlighted box
// reacts, so an unselected one must be clicked before it can be moved or resized.
void REGVISUAL::LKK_MouseMove(int i, int, double x, double y)
{
    EtichettaTela* e = LKK[static_cast<size_t>(i)];
    if (e->Sfondo() != kGialloSelezione)
        return;
    const double scroll = ViewPort1->Scroll();
    // The zone is also looked up during resizing. Where it gives no direction, the last one stays
    // in direzione_, so the edge keeps following a mouse that has left the border strip.
    if (!in_spostamento_) {
        const ZonaBordo z = ZonaCampo(x, y, e->Width(), e->Height());
        e->ImpostaPuntatore(z.puntatore);
        if (z.direzione != 0)
            direzione_ = z.direzione;
    }
    if (in_spostamento_) {
        e->ImpostaRett(TrascinaCampo(e->Rett(), x, y, x_pressione_, y_pressione_, scroll));
        e->ImpostaPuntatore(PuntatoreTrascina);
        // Whitening all the boxes includes the dragged one. Without the highlight restored on the
        // next line, the following movement would stop at the test at the top.
        Deseleziona_tutto();
        e->ImpostaSfondo(kGialloSelezione);
    }
    // Leaving the page ends a resize but not a drag, and the resize starts again only with a new
    // press.
    if (FuoriPagina(e->Rett(), scroll))
        in_ridimensionamento_ = false;
    if (in_ridimensionamento_) {
        Rettangolo r = e->Rett();
        PassoRidimensionaCampo(r, direzione_, x, y, ultima_);
        e->ImpostaRett(r);
    }
    // The measures travel through the text fields: they are written there first and then read
    // back. The model thus holds the figures the user sees, to the millimetre, and not the label's
    // exact twips.
    GeometriaNelPannello(e);
    CampoVisuale& c = modello_.campi[static_cast<size_t>(i)];
    c.x = ValoreCampo(Text1);
    c.y = ValoreCampo(Text2);
    c.larghezza = ValoreCampo(text3);
    c.altezza = ValoreCampo(text33);
}

void REGVISUAL::LRR_MouseMove(int j, int, double x, double)
{
    EtichettaTela* m = LRR[static_cast<size_t>(j)];
    if (m->text() != QStringLiteral("X"))
        return;
    const ZonaBordo z = ZonaColonna(x, m->Width());
    m->ImpostaPuntatore(z.puntatore);
    if (z.direzione != 0)
        direzione_ = z.direzione;
    if (m->Left() < 0)
        in_ridimensionamento_ = false;
    int vicina = 0;
    if (in_ridimensionamento_ && (direzione_ == 'e' || direzione_ == 'o')) {
        // The next column exists only if the number in text52 reaches it and the canvas has a mark
        // for it. With 5 columns, column 4 has a neighbour (5 >= 5) and column 5 has none (5 < 6).
        const bool successiva = ValoreCampo(text52) >= j + 1 && j + 1 <= ModelloVisuale::kColonneCanvas;
        // The step works on copies of the rectangles, numbered from 1 like the marks, so slot 0
        // stays empty.
        std::vector<Rettangolo> marche(ModelloVisuale::kColonneCanvas + 1);
        for (int k = 1; k <= ModelloVisuale::kColonneCanvas; ++k)
            marche[static_cast<size_t>(k)] = LRR[static_cast<size_t>(k)]->Rett();
        PassoRidimensionaColonna(marche, j, direzione_, x, ultima_, successiva);
        // Only the column and its direct neighbours are put back. The limits keep the loop on
        // existing marks: column 1 updates 1 and 2, the last one itself and the one before.
        for (int k = std::max(1, j - 1); k <= std::min(j + 1, static_cast<int>(ModelloVisuale::kColonneCanvas)); ++k)
            LRR[static_cast<size_t>(k)]->ImpostaRett(marche[static_cast<size_t>(k)]);
        // Moving a shared edge changes two widths. The neighbour is noted here so that its entry
        // in the model is updated too, on the right for 'e' and on the left for 'o'.
        if (direzione_ == 'e' && successiva)
            vicina = j + 1;
        else if (direzione_ == 'o' && j > 1)
            vicina = j - 1;
    }
    GeometriaNelPannello(m);
    modello_.colonne[static_cast<size_t>(j)].larghezza = ValoreCampo(text3);
    // The panel shows the selected column only, so the neighbour's width is taken from its mark
    // directly.
    if (vicina > 0)
        modello_.colonne[static_cast<size_t>(vicina)].larghezza = CmDaTwip(LRR[static_cast<size_t>(vicina)]->Width());
}

// ---- Inserting and deleting -------------------------------------------------

void REGVISUAL::SelezionaNuovoCampo(int i)
{
    // A new box takes over the panel's present font, colours and borders: the panel isn't loaded
    // from the box but written into it at the end. Picture and text are cleared first, so they
    // aren't inherited from the box selected before.
    Deseleziona_tutto();
    EtichettaTela* e = LKK[static_cast<size_t>(i)];
    e->ImpostaSfondo(kGialloSelezione);
    e->raise();
    campo_selezionato_ = i;
    colonna_selezionata_ = 0;
    GeometriaNelPannello(e);
    Check4->setChecked(false);
    combo250->setCurrentIndex(-1);
    text100->clear();
    caricamento_campo_ = false;
    Aggiorna_campo();
}

void REGVISUAL::Command5_Click()
{
    auto libero = [this] {
        // Takes the lowest free number, so those of deleted boxes are used again. 0 means that all
        // are taken, and the insertion then ends without a change.
        for (int i = 1; i <= ModelloVisuale::kCampi; ++i)
            if (!modello_.presente[static_cast<size_t>(i)])
                return i;
        return 0;
    };
    const int nuovo = libero();
    if (nuovo == 0)
        return;
    // The selected box is the reference for the placement. Its rectangle is copied now, before the
    // selection passes to the new box.
    std::optional<Rettangolo> riferimento;
    if (campo_selezionato_ > 0)
        riferimento = LKK[static_cast<size_t>(campo_selezionato_)]->Rett();
    OpzioniInserimento o;
    o.stesse_dimensioni = check51->isChecked();
    o.a_destra = check52->isChecked();
    o.sotto = check53->isChecked();
    o.testo_codice = Check54->isChecked();
    const PiazzamentoCampo piazzamento = PiazzaNuovoCampo(o, riferimento, ViewPort1->Scroll());
    // The number must be marked as taken before libero() is called again, or the second box would
    // get the same one.
    modello_.presente[static_cast<size_t>(nuovo)] = true;
    EtichettaTela* e = LKK[static_cast<size_t>(nuovo)];
    e->show();
    e->ImpostaRett(piazzamento.primo);
    int selezionato = nuovo;
    if (piazzamento.secondo) {
        // Selecting the first box writes the panel's properties into it before the second takes
        // the selection. If no number is left for the second, the first simply stays selected.
        SelezionaNuovoCampo(nuovo);
        const int secondo = libero();
        if (secondo == 0)
            return;
        modello_.presente[static_cast<size_t>(secondo)] = true;
        EtichettaTela* s = LKK[static_cast<size_t>(secondo)];
        s->show();
        s->ImpostaRett(*piazzamento.secondo);
        selezionato = secondo;
    }
    SelezionaNuovoCampo(selezionato);
}

void REGVISUAL::command6_Click()
{
    if (colonna_selezionata_ == 1) {
        Messaggio(QStringLiteral("Non è possibile eliminare le righe centrali. Inserirle di nuovo le righe centrali "
                                 "che si sostituiranno alle precedenti."),
                  48, QString());
        return;
    }
    if (campo_selezionato_ > 0) {
        const int i = campo_selezionato_;
        EtichettaTela* e = LKK[static_cast<size_t>(i)];
        // The label isn't destroyed. It is hidden, its number is released and its size goes back
        // to that of a free one, ready for Command5_Click to show it again.
        e->hide();
        modello_.presente[static_cast<size_t>(i)] = false;
        modello_.campi[static_cast<size_t>(i)].definito = 0;
        modello_.campi[static_cast<size_t>(i)].x = 0;
        e->ImpostaLeft(0);
        e->ImpostaWidth(kLarghezzaLibera);
        e->ImpostaHeight(kAltezzaLibera);
        campo_selezionato_ = 0;
        // setChecked doesn't run Option6_Click, so the panel is switched to "Testo" by hand. With
        // campo_selezionato_ already 0, no box receives these values.
        Option6->setChecked(true);
        Combo100->hide();
        text100->show();
        label100->setText(QStringLiteral("Testo"));
        Combo100->setCurrentIndex(0);
        text100->clear();
        Check4->setChecked(false);
        return;
    }
    Messaggio(QStringLiteral("Non è stato selezionato nessun campo"), 48, QString());
}

void REGVISUAL::Command7_Click()
{
    const double x = ValoreCampo(text53);
    const double y = ValoreCampo(text54);
    // The number of columns is limited to the marks on the canvas: with 20 marks, an entry of 25
    // gives 20.
    const int n = std::min(InteroBlocco(ValoreCampo(text52)), static_cast<int>(ModelloVisuale::kColonneCanvas));
    const int righe = InteroBlocco(ValoreCampo(text51));
    // The layout is worked out before anything is changed, so refusing the values or declining the
    // question leaves the existing block intact.
    const std::optional<DisposizioneColonne> d = DisponiColonne(x, n, y, righe, ViewPort1->Scroll());
    // A width of zero or less would give columns that cannot be printed.
    if (!d) {
        Messaggio(QStringLiteral("Con i valori di Colonne, X e Y indicati le colonne risulterebbero di larghezza "
                                 "nulla o negativa. Correggere i valori e ripetere l'operazione."),
                  48, QString());
        return;
    }
    // The first mark not being hidden shows that a block is already there. isHidden() looks at the
    // mark's own state, so it doesn't depend on whether its tab is in front.
    if (!LRR[1]->isHidden() &&
        Messaggio(QStringLiteral("Le righe centrale sostituiranno le precedenti inserite. Confermare l'operazione?"),
                  292, QString()) != 6)
        return;
    Messaggio(QStringLiteral("Vengono inserite ") + text52->text() +
                  QStringLiteral(" colonne nella posizione X  Y indicata. Per ogni colonna selezionare il campo ed "
                                 "inserire le proprietà. Una riga rossa tratteggiata indica lo spazio (teorico, per "
                                 "una dimensione 10) occupato dalle righe centrali. Verificare con l'anteprima come "
                                 "verrà stampato."),
              64, QString());
    Deseleziona_tutto();
    campo_selezionato_ = 0;
    colonna_selezionata_ = 0;
    // All the marks are hidden, not just the first n, because the old block may have been wider:
    // going from 8 columns to 5 has to remove 6, 7 and 8.
    for (int j = 1; j <= ModelloVisuale::kColonneCanvas; ++j)
        LRR[static_cast<size_t>(j)]->hide();
    modello_.colonna_presente.fill(false);
    for (int k = 1; k <= n; ++k) {
        modello_.colonna_presente[static_cast<size_t>(k)] = true;
        EtichettaTela* m = LRR[static_cast<size_t>(k)];
        m->show();
        // The marks count from 1 but the layout's rectangles from 0, hence k - 1.
        m->ImpostaRett(d->marche[static_cast<size_t>(k - 1)]);
    }
    ViewPort1->MostraGuida(d->guida_x1, d->guida_x2, d->guida_y + ViewPort1->Scroll());
    // The panel takes the defaults of a new column.
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemText(i).toUpper() == QStringLiteral("COURIER NEW")) {
            // The name is compared in capitals, so its spelling in the list may vary. If the font
            // is missing, the previous choice stays and goes to the new columns.
            Combo1->setCurrentIndex(i);
            break;
        }
    combo2->setCurrentIndex(2);
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check3->setChecked(false);
    ImpostaSwatch(Label5, 0);
    ImpostaSwatch(Label10, 0xFFFFFF);
    Combo4->setCurrentIndex(0);
    Option6->setChecked(true);
    Combo100->hide();
    text100->show();
    label100->setText(QStringLiteral("Testo"));
    text100->clear();
    // Read only now, when all the defaults are in the controls. This one snapshot serves every new
    // column, and they all get the same width.
    const PannelloVisuale p = LeggiPannello();
    for (int k = 1; k <= n; ++k) {
        ColonnaVisuale& c = modello_.colonne[static_cast<size_t>(k)];
        c.larghezza = d->larghezza_cm;
        c.carattere = p.carattere.toStdString();
        c.dimensione = p.dimensione.toStdString();
        c.grassetto = c.sottolineato = c.corsivo = 0;
        c.colore_carattere = p.colore_carattere;
        c.allineamento = p.allineamento.toStdString();
        c.colore = p.colore_sfondo;
        // 2 is the kind that LeggiPannello gives for "Testo", in line with the option chosen
        // above.
        c.tipo_contenuto = 2;
        c.codice.clear();
        c.testo.clear();
    }
}

void REGVISUAL::XPButton201_Click()
{
    // Only the stacking on the canvas changes. The box stays selected, and clicking it again
    // brings it back to the front.
    if (campo_selezionato_ > 0)
        LKK[static_cast<size_t>(campo_selezionato_)]->lower();
}

// ---- Geometry and block fields ------------------------------------------------

void REGVISUAL::CampoGeometria_DoppioClic(QLineEdit* campo)
{
    if (CampoEvidenziato() > 0)
        SfondoCampoGeometria(campo, false);
}

void REGVISUAL::CampoGeometria_LostFocus(QLineEdit* campo)
{
    // A field that was never opened by a double-click has nothing to store, so merely passing
    // through it leaves the box alone.
    if (campo->isReadOnly())
        return;
    const int i = CampoEvidenziato();
    if (i == 0)
        return;
    SfondoCampoGeometria(campo, true);
    const double valore = ValoreCampo(campo);
    CampoVisuale& c = modello_.campi[static_cast<size_t>(i)];
    EtichettaTela* e = LKK[static_cast<size_t>(i)];
    if (campo == Text1) {
        c.x = valore;
        e->ImpostaLeft(valore * kTwipPerCm);
    } else if (campo == Text2) {
        c.y = valore;
        // The scroll is taken off again, because the label is placed relative to the visible edge:
        // a page position of 1500 twips with a scroll of 500 gives Top 1000.
        e->ImpostaTop(valore * kTwipPerCm - ViewPort1->Scroll());
    } else if (campo == text3) {
        c.larghezza = valore;
        e->ImpostaWidth(valore * kTwipPerCm);
    } else if (campo == text33) {
        c.altezza = valore;
        e->ImpostaHeight(valore * kTwipPerCm);
    }
}

void REGVISUAL::CampoBlocco_LostFocus(QLineEdit* campo)
{
    const double valore = ValoreCampo(campo);
    // Starts as "not corrected", so the text is rewritten, with a beep, only when one of the
    // checks has changed the value. A valid entry stays exactly as typed.
    Correzione c{valore, false};
    if (campo == text51)
        c = CorreggiRighe(valore);
    else if (campo == text52)
        c = CorreggiColonne(valore);
    else if (campo == text53)
        c = CorreggiXBlocco(valore);
    else if (campo == text54)
        c = CorreggiYBlocco(valore);
    if (c.corretta) {
        Beep();
        // The block's rows and columns are whole numbers, its place a measure.
        campo->setText(campo == text53 || campo == text54 ? TestoCentimetri(c.valore) : TestoValore(c.valore));
    }
}

// ---- The previews -------------------------------------------------------------

void REGVISUAL::Anteprima(ModoAnteprima modo)
{
    // The plan is built from the model, so the heading has to be read before it.
    LeggiTestata();
    const PianoAnteprima piano =
        PianificaAnteprima(modello_, catalogo_, modo, cartella_dati + QStringLiteral("ImmaginiModuli/"));
    // The drawing goes into the document of VS, the same one that Command17_Click prints. What
    // comes out on paper is therefore the preview drawn last, with codes or filled.
    DisegnaAnteprima(VS->documento(), piano);
}

void REGVISUAL::Anteprima_codici()
{
    Anteprima(ModoAnteprima::Codici);
}

void REGVISUAL::Anteprima_riempita()
{
    Anteprima(ModoAnteprima::Riempita);
}

void REGVISUAL::Command17_Click()
{
    // As the preview prints: the default printer, else the user's choice;
    // the virtual PDF printer asks for its file; a failure is reported.
    Stampa_documento_segnalata(VS->documento(), this);
}

// ---- Events of the window's controls -------------------------------------------

bool REGVISUAL::FiltroPannello(QObject* oggetto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (evento->type() == QEvent::MouseButtonDblClick && campo &&
        (campo == Text1 || campo == Text2 || campo == text3 || campo == text33)) {
        CampoGeometria_DoppioClic(campo);
        // The event isn't consumed, so the line edit still handles the double-click itself.
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (oggetto == combo250) {
            combo250_KeyDown(tasto->key());
            // Delete stops here, since combo250_KeyDown has already dealt with it. Other keys go
            // on to the combo for their usual effect.
            return tasto->key() == Qt::Key_Delete;
        }
    }
    return false;
}

} // namespace zp
