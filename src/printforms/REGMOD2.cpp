/*
 * Runs the window in which a text form is typed line by line, stored, deleted and previewed. The
 * lines, with their sizes and bold flags, live in the working copy lavoro_, indexed from 1; Spin1
 * tells which line the editor shows, and the editing handlers write straight into that line. The
 * name, counts, paper and orientation stay in their fields until ModuloDaiCampi joins them to the
 * copy for a save. Leaving the name field with a stored name replaces the working copy, and the
 * preview prints from that copy without needing a save. The selector must therefore agree with the
 * text on screen whenever a change is recorded.
 */
#include "printforms/REGMOD2.h"

#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "output/ANTEP.h"
#include "platform/widgets/PulsanteSpin.h"
#include "printforms/CatalogoCodici.h"
#include "storage/Messaggio.h"
#include "storage/MESSAGG.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zp {

// The lines a form of the designer may have.
constexpr int kRigheMassime = 50;

namespace registra_modulo {

// The two limits fix the size list as well: entry 0 is 8 and entry 64 is 72, which is what
// PosizioneDimensione relies on.
constexpr int kDimensioneMinima = 8;
constexpr int kDimensioneMassima = 72;

// The rulers over the line editor: the tens digit of every tenth column,
// and the last digit of every column.
QString RighelloDecine()
{
    // Column c is at index c - 1, so the 1 of column 10 stands at index 9. The remainder keeps a
    // single digit: column 90 shows 9 and column 100 shows 0.
    QString r(kColonneModulo, QLatin1Char(' '));
    for (int c = 10; c <= kColonneModulo; c += 10)
        r[c - 1] = QChar(u'0' + (c / 10) % 10);
    return r;
}

QString RighelloUnita()
{
    // Repeats whole tens, so it covers the full width when the number of columns is a multiple of
    // ten.
    return QStringLiteral("1234567890").repeated(kColonneModulo / 10);
}

// A ruler: read-only, grey, without border, never focused.
QLineEdit* Righello(const char* nome, const QString& testo, QWidget* parent)
{
    auto* r = new QLineEdit(testo, parent);
    r->setObjectName(QString::fromLatin1(nome));
    r->setReadOnly(true);
    r->setFrame(false);
    r->setFocusPolicy(Qt::NoFocus);
    r->setFont(CarattereModuloTesto(9));
    QPalette p = r->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    r->setPalette(p);
    // A line edit leaves its cursor after the text it is given; at 0 the ruler shows its
    // beginning.
    r->setCursorPosition(0);
    return r;
}

// The list position of a size: size - 8, or none outside the list.
int PosizioneDimensione(int dimensione)
{
    // The combo box takes -1 as no selection: size 12 gives position 4, while 7 and 73 give -1.
    return dimensione >= kDimensioneMinima && dimensione <= kDimensioneMassima ? dimensione - kDimensioneMinima
                                                                                : -1;
}

} // namespace registra_modulo

// Creates the controls, lays them out, sets the starting state and connects the signals last, so
// that the starting values do not run handlers on a window still being built.
REGMOD2::REGMOD2() : FinestraModuloTesto("REGMOD2", QStringLiteral("Registrazione modulo"))
{
    using namespace registra_modulo;
    const QFont fisso = CarattereModuloTesto(9);

    // Name, columns, lines, paper and orientation.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Pressing Enter must not add the typed name to the list, which stands for stored forms;
    // Command1_Click adds it after a successful save.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->lineEdit()->setMaxLength(kLunghezzaNomeModulo);
    Combo1->setFont(fisso);
    Combo1->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(kLunghezzaNomeModulo + 4, u'M')));
    auto* etichetta_nome = new QLabel(QStringLiteral("Nome del modulo"), this);

    // The columns and the lines take their digits; a count beyond the form's
    // is refused by the window when the field is left (a beep, the focus
    // kept in it).
    text2 = new CampoNumeroModulo("text2", 3, 999, 0, this);
    text3 = new CampoNumeroModulo("text3", 2, 99, 0, this);
    auto* etichetta_colonne = new QLabel(QStringLiteral("Colonne:"), this);
    auto* etichetta_righe = new QLabel(QStringLiteral("Righe:"), this);

    auto* carta = new QGroupBox(this);
    carta->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Foglio singolo"), carta);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Modulo continuo"), carta);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label6 = new QLabel(QStringLiteral("Lunghezza cm."), carta);
    Label6->setObjectName(QStringLiteral("Label6"));
    text1 = new CampoNumeroModulo("text1", 2, 100, 1, carta);
    auto* l_carta = new QGridLayout(carta);
    l_carta->addWidget(Option1, 0, 0);
    l_carta->addWidget(Option2, 1, 0);
    l_carta->addWidget(Label6, 0, 1);
    l_carta->addWidget(text1, 1, 1);

    // Radio buttons exclude each other among the children of one parent. The separate box lets the
    // orientation be chosen without clearing the paper type.
    auto* orientamento = new QGroupBox(this);
    orientamento->setObjectName(QStringLiteral("Frame2"));
    Option3 = new QRadioButton(QStringLiteral("Orizzontale"), orientamento);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Verticale"), orientamento);
    Option4->setObjectName(QStringLiteral("Option4"));
    auto* l_orientamento = new QVBoxLayout(orientamento);
    l_orientamento->addWidget(Option3);
    l_orientamento->addWidget(Option4);
    Option1->setChecked(true);
    Option3->setChecked(true);

    // The line area: the line selector, the rulers over the line editor,
    // the size and the bold flag of the line.
    Spin1 = new PulsanteSpin(this);
    Spin1->setObjectName(QStringLiteral("Spin1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QStringLiteral("000")) + 4);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Created without a parent: the scroll area takes ownership of it in setWidget.
    auto* riga = new QWidget;
    Lab1 = Righello("Lab1", RighelloDecine(), riga);
    LAB2 = Righello("LAB2", RighelloUnita(), riga);
    RTESTA = new QLineEdit(riga);
    RTESTA->setObjectName(QStringLiteral("RTESTA"));
    RTESTA->setFont(fisso);
    RTESTA->setFrame(false); // the same text margin as the rulers: column c under column c
    RTESTA->setToolTip(QStringLiteral("Per fare scorrere le righe usare i pulsanti a sinistra"));
    // One width for both rulers and the editor, two characters and 8 pixels wider than a full
    // line. Since the three scroll together, a different width or frame would move the digits off
    // the columns they mark.
    const int larghezza = QFontMetrics(fisso).horizontalAdvance(QString(kColonneModulo + 2, u'0')) + 8;
    auto* l_riga = new QVBoxLayout(riga);
    l_riga->setContentsMargins(0, 0, 0, 0);
    l_riga->setSpacing(0);
    for (QLineEdit* e : {Lab1, LAB2, RTESTA}) {
        e->setFixedWidth(larghezza);
        l_riga->addWidget(e);
    }
    VSViewPort1 = new QScrollArea(this);
    VSViewPort1->setObjectName(QStringLiteral("VSViewPort1"));
    VSViewPort1->setWidget(riga);
    VSViewPort1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VSViewPort1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The height is that of the three stacked edits plus the scroll bar and both frame edges,
    // since vertical scrolling is switched off and anything lower would be cut.
    VSViewPort1->setFixedHeight(riga->sizeHint().height() + VSViewPort1->horizontalScrollBar()->sizeHint().height()
                                + 2 * VSViewPort1->frameWidth());
    VSViewPort1->setMinimumWidth(560);
    // The area only shows the line editor: Tab goes into the editor itself.
    VSViewPort1->setFocusPolicy(Qt::NoFocus);

    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    // The sizes must be added in order and without gaps, because the position of one is computed
    // and not searched for.
    for (int d = kDimensioneMinima; d <= kDimensioneMassima; ++d)
        combo2->addItem(QString::number(d));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label12 = new QLabel(QStringLiteral("G"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    QFont grassetto = Label12->font();
    grassetto.setBold(true);
    Label12->setFont(grassetto);

    // The catalogue of the field codes, by description or in code order.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Only this list sorts its entries by their text; List2 keeps the order in which they are
    // added.
    List1->setSortingEnabled(true);
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    for (QListWidget* l : {List1, List2}) {
        l->setFont(fisso);
        l->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(kLarghezzaVoceCodici + 3, u'0')));
    }
    CSCmdBtn1 = new QToolButton(this);
    CSCmdBtn1->setObjectName(QStringLiteral("CSCmdBtn1"));
    CSCmdBtn1->setArrowType(Qt::DownArrow);
    CSCmdBtn1->setToolTip(QStringLiteral("Ordina per codice o descrizione"));
    auto* intestazione_codici = new QLabel(QStringLiteral("Elenco codici"), this);
    auto* intestazione_spazio = new QLabel(QStringLiteral("Cod. - Spazio"), this);

    Command1 = PulsanteModuloTesto("Command1", QStringLiteral("&Registra"), this);
    Command4 = PulsanteModuloTesto("Command4", QStringLiteral("&Elimina"), this);
    Command6 = PulsanteModuloTesto("Command6", QStringLiteral("A&nteprima"), this);
    Command2 = PulsanteModuloTesto("Command2", QStringLiteral("&Annulla"), this);

    // Layout.
    auto* g = new QGridLayout(this);
    auto* testa = new QHBoxLayout;
    testa->addWidget(etichetta_nome);
    testa->addWidget(Combo1, 1);
    testa->addSpacing(12);
    testa->addWidget(etichetta_colonne);
    testa->addWidget(text2);
    testa->addWidget(etichetta_righe);
    testa->addWidget(text3);
    testa->addStretch();
    g->addLayout(testa, 0, 0, 1, 3);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(carta);
    opzioni->addWidget(orientamento);
    opzioni->addStretch();
    g->addLayout(opzioni, 1, 0, 1, 3);
    auto* selettore = new QHBoxLayout;
    selettore->addWidget(Spin1);
    selettore->addWidget(Label1);
    g->addLayout(selettore, 2, 0, Qt::AlignBottom);
    g->addWidget(VSViewPort1, 2, 1);
    auto* stile = new QHBoxLayout;
    stile->addWidget(combo2);
    stile->addWidget(Check1);
    stile->addWidget(Label12);
    g->addLayout(stile, 2, 2, Qt::AlignBottom);
    auto* intestazioni = new QHBoxLayout;
    intestazioni->addWidget(intestazione_codici);
    intestazioni->addStretch();
    intestazioni->addWidget(intestazione_spazio);
    g->addLayout(intestazioni, 3, 1);
    auto* liste = new QHBoxLayout;
    liste->addWidget(List1);
    liste->addWidget(List2);
    g->addLayout(liste, 4, 1);
    g->addWidget(CSCmdBtn1, 4, 2, Qt::AlignTop | Qt::AlignLeft);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* b : {Command1, Command4, Command6, Command2})
        pulsanti->addWidget(b);
    g->addLayout(pulsanti, 5, 0, 1, 3);

    // Load: the working copy of a new form, the size list, the names of the
    // stored forms, the catalogue, line 1, the length disabled.
    lavoro_.Azzera(rec_param.dimensione);
    combo2->setCurrentIndex(PosizioneDimensione(rec_param.dimensione));
    CaricaNomi();
    for (const QString& voce : VociCatalogoCodici()) {
        List1->addItem(voce);
        List2->addItem(voce);
    }
    // The visible list and elenco_per_codice have to start in step, as CSCmdBtn1_Click decides
    // from the number alone which list to show.
    List2->hide();
    elenco_per_codice = 0;
    // Until the counts are entered the form has a single line of one character. text3_LostFocus
    // and text2_LostFocus widen these limits, and Pulisci brings them back.
    Spin1->impostaMassimo(1);
    Spin1->impostaValore(1);
    Label1->setText(QStringLiteral("1"));
    RTESTA->setMaxLength(1);
    text1->setEnabled(false);
    Label6->setEnabled(false);

    // Changing the choice makes both buttons of the pair emit toggled; the test lets only the
    // newly chosen one act.
    connect(Option1, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            Option2_Click();
    });
    connect(Spin1, &PulsanteSpin::cambiato, this, [this](int) { Spin1_Change(); });
    // This signal also follows a setText made by the program, which is why loading has to hold
    // RTESTA_Change off with caricamento_modulo.
    connect(RTESTA, &QLineEdit::textChanged, this, &REGMOD2::RTESTA_Change);
    connect(RTESTA, &QLineEdit::cursorPositionChanged, this, [this](int, int posizione) {
        // Keeps the cursor's column in sight inside the scrolling area.
        const int x = RTESTA->x() + RTESTA->fontMetrics().horizontalAdvance(RTESTA->text().left(posizione));
        VSViewPort1->ensureVisible(x, RTESTA->y() + RTESTA->height() / 2, 24, 0);
    });
    // Emitted for a choice by the user only, like clicked on the check box below. MostraRiga can
    // therefore set both controls without the values being written back into the line.
    connect(combo2, &QComboBox::activated, this, &REGMOD2::combo2_Click);
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, &REGMOD2::Lista_DblClick);
    connect(List2, &QListWidget::itemDoubleClicked, this, &REGMOD2::Lista_DblClick);
    connect(CSCmdBtn1, &QToolButton::clicked, this, &REGMOD2::CSCmdBtn1_Click);
    connect(Command1, &QPushButton::clicked, this, &REGMOD2::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &REGMOD2::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &REGMOD2::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // Leaving a field: not when a menu or a list opens over it.
    SuUscita(Combo1, this, [this] { Combo1_LostFocus(); });
    SuUscita(text2, this, [this] { text2_LostFocus(); });
    SuUscita(text3, this, [this] { text3_LostFocus(); });
    for (QWidget* campo : std::initializer_list<QWidget*>{RTESTA, text1, text2, text3})
        AbilitaMenuTesto(campo);
}

void REGMOD2::CaricaNomi()
{
    Combo1->clear();
    Combo1->addItems(NomiModuli());
    // A combo box may select an entry by itself when an empty list is filled; the window must
    // start with no name chosen, or leaving the field would load that form.
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
}

QListWidgetItem* REGMOD2::VoceCodice(QListWidget* lista, const QString& codice) const
{
    // Compares the code taken out of each entry and not the whole text, so it works in both lists
    // whatever their order. Returns the first match, or null.
    for (int i = 0; i < lista->count(); ++i)
        if (CodiceDellaVoce(lista->item(i)->text()) == codice)
            return lista->item(i);
    return nullptr;
}

void REGMOD2::MostraRiga(int riga)
{
    const auto i = static_cast<size_t>(std::clamp(riga, 1, kRigheModulo));
    // A stored size outside 8 to 72 shows as no selection; the working copy keeps it until the
    // user picks another.
    combo2->setCurrentIndex(registra_modulo::PosizioneDimensione(lavoro_.dimensioni[i]));
    Check1->setChecked(lavoro_.grassetto[i] == 1);
}

// --- Loading a stored form ------------------------------------------------------------------

void REGMOD2::Combo1_LostFocus()
{
    // Runs each time the field is left with a name in it. For a stored form the fields and the
    // working copy are both replaced, including changes not yet saved.
    const QString nome = Combo1->currentText();
    if (nome.isEmpty())
        return;
    DatiModulo letto;
    if (!LeggiModulo(nome, letto))
        return; // a new name: the working copy stays, to be saved under it
    text2->setText(QString::number(letto.colonne));
    text3->setText(QString::number(letto.righe));
    // Set before the paper type, because Option1_Click resets the length to 0 for a single sheet,
    // while for continuous paper the value just read stays.
    text1->impostaNumero(letto.lunghezza_cm);
    if (letto.tipo_carta == TipoCarta_FoglioSingolo) {
        Option1->setChecked(true);
        // Called directly as well, since setChecked on a button already checked emits nothing and
        // the length field would keep its earlier state.
        Option1_Click();
    } else if (letto.tipo_carta == TipoCarta_ModuloContinuo) {
        Option2->setChecked(true);
        Option2_Click();
    }
    if (letto.orientamento == OrientamentoModulo_Orizzontale)
        Option3->setChecked(true);
    else if (letto.orientamento == OrientamentoModulo_Verticale)
        Option4->setChecked(true);
    // The limit goes first, because the editor cuts a text longer than its limit. Shortening it
    // may also cut the line on screen and record that cut, which is harmless here, as CaricaModulo
    // then replaces the working copy.
    RTESTA->setMaxLength(std::max<int>(letto.colonne, 1));
    CaricaModulo(letto, lavoro_);
    caricamento_modulo = 1;
    RTESTA->setText(lavoro_.righe_testo[1]);
    RTESTA->setCursorPosition(0);
    caricamento_modulo = 0;
    MostraRiga(1);
    // A form holds 200 lines: a larger count read from the archive never
    // takes the selector past them.
    Spin1->impostaMassimo(std::min<int>(letto.righe, kRigheModulo));
    Spin1->impostaValore(1);
    Label1->setText(QString::number(Spin1->valore()));
}

// --- Editing ------------------------------------------------------------------------------------

bool REGMOD2::ConteggioAmmesso(CampoNumeroModulo* campo, int massimo)
{
    // The fields accept more digits than a form allows, up to 999 columns and 99 lines, so the
    // real limit is tested here. Command1_Click uses the same test, because a shortcut can start a
    // save before the field is left.
    if (campo->intero() <= massimo)
        return true;
    Beep();
    campo->setFocus();
    return false;
}

void REGMOD2::text2_LostFocus()
{
    if (!ConteggioAmmesso(text2, kColonneModulo))
        return;
    const int colonne = text2->intero();
    // An empty or zero count leaves one character, as at the start. A smaller count cuts the line
    // on screen at once, and through RTESTA_Change also its text in the working copy.
    RTESTA->setMaxLength(colonne == 0 ? 1 : colonne);
}

void REGMOD2::text3_LostFocus()
{
    if (!ConteggioAmmesso(text3, kRigheMassime))
        return;
    const int righe = text3->intero();
    // Without a positive count the selector keeps the range it had.
    if (righe <= 0)
        return;
    const int riga = Spin1->valore();
    Spin1->impostaMassimo(righe);
    // Fewer lines than the one on screen move the selector down to the
    // last line: show that line, so that what is typed next goes where the
    // number says.
    if (Spin1->valore() != riga)
        Spin1_Change();
}

// Brings the length field in line with the paper type; only continuous paper has a length. Going
// back to a single sheet writes 0 over it, so a length typed earlier has to be entered again.
void REGMOD2::AggiornaCarta()
{
    const bool continuo = Option2->isChecked();
    text1->setEnabled(continuo);
    Label6->setEnabled(continuo);
    if (!continuo)
        text1->setText(QStringLiteral("0"));
}

// Both choices can share one routine because it reads the state of Option2 instead of being told
// which button was pressed.
void REGMOD2::Option1_Click() { AggiornaCarta(); }
void REGMOD2::Option2_Click() { AggiornaCarta(); }

void REGMOD2::Spin1_Change()
{
    const int riga = std::clamp(Spin1->valore(), 1, kRigheModulo);
    Label1->setText(QString::number(riga));
    // The selector already stands on the new line, so the change signal writes to the line the
    // text came from and not to the one just left.
    RTESTA->setText(lavoro_.righe_testo[static_cast<size_t>(riga)]);
    // Typing starts at the line's first column, over the blank that an
    // empty line holds, so that what is typed stays in its columns.
    RTESTA->setCursorPosition(0);
    MostraRiga(riga);
}

void REGMOD2::RTESTA_Change(const QString& testo)
{
    if (caricamento_modulo == 1)
        return;
    // The clamp keeps the index off the unused slot 0 and within the array. There is no separate
    // confirmation: each change of the text is in the working copy at once.
    lavoro_.righe_testo[static_cast<size_t>(std::clamp(Spin1->valore(), 1, kRigheModulo))] = testo;
}

void REGMOD2::combo2_Click(int indice)
{
    // Without an entry there is no size to read, and the line keeps its own.
    if (indice < 0)
        return;
    lavoro_.dimensioni[static_cast<size_t>(std::clamp(Spin1->valore(), 1, kRigheModulo))] =
        static_cast<int16_t>(combo2->itemText(indice).toInt());
}

void REGMOD2::Check1_Click()
{
    lavoro_.grassetto[static_cast<size_t>(std::clamp(Spin1->valore(), 1, kRigheModulo))] =
        Check1->isChecked() ? 1 : 0;
}

void REGMOD2::Lista_DblClick(QListWidgetItem* voce)
{
    if (!voce)
        return;
    // The editor's current limit is passed on for the insertion. Setting the text raises the
    // change signal, so RTESTA_Change records the inserted code without a second assignment here.
    RTESTA->setText(InserisciCodiceInRiga(RTESTA->text(), voce->text(), RTESTA->maxLength()));
}

void REGMOD2::CSCmdBtn1_Click()
{
    // The number tells which list is showing: from 0 List2 appears and the value becomes 1, from 1
    // List1 returns and it becomes 0.
    const bool per_codice = elenco_per_codice == 0;
    List1->setVisible(!per_codice);
    List2->setVisible(per_codice);
    elenco_per_codice = per_codice ? 1 : 0;
}

// --- Saving, deleting, preview ----------------------------------------------------------------

ModuloTesto REGMOD2::ModuloDaiCampi() const
{
    // Works on a copy, so the header values read from the fields never enter the working copy.
    ModuloTesto m = lavoro_;
    m.nome = Combo1->currentText();
    m.colonne = text2->intero();
    m.righe = text3->intero();
    // One button of each pair is checked from the constructor on, so the first one being off means
    // that the second is on.
    m.tipo_carta = Option1->isChecked() ? TipoCarta_FoglioSingolo : TipoCarta_ModuloContinuo;
    m.lunghezza_cm = text1->numero();
    m.orientamento = Option3->isChecked() ? OrientamentoModulo_Orizzontale : OrientamentoModulo_Verticale;
    return m;
}

void REGMOD2::Pulisci()
{
    // A line is emptied to one blank, not to an empty text, which is how the save stores it too.
    for (int i = 1; i <= kRigheModulo; ++i)
        lavoro_.righe_testo[static_cast<size_t>(i)] = QStringLiteral(" ");
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
    text2->clear();
    text3->clear();
    // Raises the change signal, so the selected line becomes an empty text in the working copy;
    // Command1_Click turns such lines back into a blank before writing.
    RTESTA->setText(QString());
    RTESTA->setMaxLength(1);
    Spin1->impostaMassimo(1);
    Label1->setText(QString::number(Spin1->valore()));
    Check1->setChecked(false);
}

void REGMOD2::Command1_Click()
{
    // Taken before the checks, which therefore judge the values now in the fields. Each refusal
    // returns with the focus on the field concerned and leaves the window as typed.
    ModuloTesto modulo = ModuloDaiCampi();
    switch (ControllaModulo(modulo)) {
    case ControlloModulo::NomeVuoto:
        Beep();
        Combo1->setFocus();
        return;
    case ControlloModulo::ColonneMancanti:
        Beep();
        text2->setFocus();
        return;
    case ControlloModulo::RigheMancanti:
        Beep();
        text3->setFocus();
        return;
    case ControlloModulo::LunghezzaMancante:
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita la lunghezza del modulo"), 48, QStringLiteral("Errore"));
        text1->setFocus();
        return;
    case ControlloModulo::Valido:
        break;
    }
    // A count beyond the form's, still in its field (the save pressed by its
    // shortcut): refused as when the field is left.
    if (!ConteggioAmmesso(text2, kColonneModulo) || !ConteggioAmmesso(text3, kRigheMassime))
        return;

    bool esisteva = false;
    {
        // The block limits the life of this object: it serves the lookup, the question and the
        // write, and is destroyed on the early returns too, before the fields are cleared.
        ArchivioModuli archivio;
        // Shared by the two places where a stored form may be replaced. Only the answer 6 goes
        // ahead; any other leaves both the archive and the window as they are.
        const auto sovrascrivere = [] {
            return Messaggio(QStringLiteral("Il modulo risulta già registrato con lo stesso nome. Vuoi sovrascrivere?"),
                             292, QString())
                == 6;
        };
        // The result is kept because it decides two things later: whether the write may replace a
        // record, and whether the name is new to the list.
        esisteva = archivio.Leggi(modulo.nome);
        if (esisteva && !sovrascrivere())
            return;
        for (int i = 1; i <= kRigheModulo; ++i) {
            QString& testo = lavoro_.righe_testo[static_cast<size_t>(i)];
            if (testo.isEmpty())
                testo = QStringLiteral(" ");
        }
        // The copy in modulo was made before the empty lines were filled, so its lines have to be
        // taken again from the working copy.
        modulo.righe_testo = lavoro_.righe_testo;
        // A write that failed has been reported: the form stays in the
        // window, as typed, so that it can be saved again. A form not
        // stored when looked up is only inserted: one of that name
        // registered meanwhile at another workstation is replaced only
        // when the user says so.
        int16_t stato = archivio.Scrivi(modulo.nome, RecordModulo(modulo), !esisteva);
        // Status 2 after an insertion means that the name appeared between the lookup and the
        // write. On consent the record is written a second time, now without the insert-only flag,
        // and this second status is the one tested below.
        if (!esisteva && stato == 2) {
            if (!sovrascrivere())
                return;
            esisteva = true;
            stato = archivio.Scrivi(modulo.nome, RecordModulo(modulo));
        }
        if (stato != 0)
            return;
    }

    // The key can still be worked out after the fields are cleared, because modulo holds its own
    // copy of the name.
    Pulisci();
    const QString chiave = ChiaveModulo(modulo.nome);
    // The list receives the key and not the text as typed, and only if it is not there already, so
    // saving twice does not list a form twice.
    if (!esisteva && Combo1->findText(chiave, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        Combo1->addItem(chiave);
        // Adding to an empty list can select the new entry, so the selection and the text are
        // cleared again, ready for the next form.
        Combo1->setCurrentIndex(-1);
        Combo1->clearEditText();
    }
    Combo1->setFocus();
}

void REGMOD2::Command4_Click()
{
    const QString nome = Combo1->currentText();
    if (nome.isEmpty())
        return;
    if (Messaggio(QStringLiteral("Conferma cancellazione del modulo selezionato"), 292, QString()) != 6)
        return;
    CancellaModulo(nome);
    // The fields are cleared before the names are read again from the archive, so the deleted form
    // disappears from the list. The size list is set separately, since Pulisci does not touch it.
    Pulisci();
    combo2->setCurrentIndex(registra_modulo::PosizioneDimensione(rec_param.dimensione));
    CaricaNomi();
    Combo1->setFocus();
}

void REGMOD2::Command6_Click()
{
    // Stays until RipristinaPuntatore below; a return added in between would leave the wait cursor
    // on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ANTEP& antep = ANTEP::Finestra();
    DocumentoStampa& d = antep.Documento();
    // The document takes 1 for horizontal and 0 for vertical, and receives it before it is
    // started.
    d.impostaOrientamento(Option3->isChecked() ? 1 : 0);
    d.impostaAnteprima(true);
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    // The field may hold a count that has not been checked yet, so it is limited to the lines the
    // working copy has. With 0 the loop adds no line and the preview opens empty.
    const int righe = std::min(text3->intero(), kRigheModulo);
    for (int i = 1; i <= righe; ++i) {
        const auto k = static_cast<size_t>(i);
        // Size and bold are set anew before each paragraph, as they would otherwise carry over
        // from the line above.
        d.impostaDimensione(lavoro_.dimensioni[k]);
        d.impostaGrassetto(lavoro_.grassetto[k] == 1);
        d.paragrafo(lavoro_.righe_testo[k]);
    }
    RipristinaPuntatore();
    d.fineDocumento();
    antep.Mostra();
}

} // namespace zp
