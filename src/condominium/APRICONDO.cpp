/*
 * Builds the tabbed window that enters a new condominium and hands its data to Crea_condominio.
 * PagineCondominio makes and checks the general page and the buildings page; APRICONDO adds the
 * pages of the management period and of the instalment plan. The field text10 has two meanings,
 * units for a simple condominium and buildings for a "Supercondominio", and the choice of kind
 * resets it and governs the buildings page. Saving runs Controlla, copies the fields into a
 * DatiNuovoCondominio, creates the condominium and empties the window for another. An edit open in
 * the grid has to be stored before the cells are read, so ConfermaGriglia comes first.
 */
#include "condominium/APRICONDO.h"

#include "condominium/CreaCondominio.h"
#include "condominium/ComuniCondominio.h"
#include "condominium/PianoRate.h"
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/CelleGriglia.h"
#include "platform/widgets/DelegatoNumero.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zp {

namespace {
namespace apricondo_interno {

// The header labels, the column widths and the delegates of TDBGrid1 follow these positions, and
// so does moveCursor: a column that moves must move in all of them.
constexpr int kColonnaNumero = 0;
constexpr int kColonnaDescrizione = 1;
constexpr int kColonnaUnita = 2;

// A text field of at most `lunghezza` characters, wide enough to show them.
QLineEdit* CampoTesto(QWidget* parent, const QString& nome, int lunghezza)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setMaxLength(lunghezza);
    const QFontMetrics fm(campo->font());
    // Allows two thirds of an "M" for each character and counts at most 30 of them, so fields of
    // 30 and 40 characters get the same minimum. With an "M" of 12 pixels that is 12 * 30 * 2 / 3
    // + 16 = 256. The multiplications come before the integer division, so little is lost to
    // rounding.
    campo->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('M')) * std::min(lunghezza, 30) * 2 / 3 + 16);
    return campo;
}

// The description cells: at most 20 typed characters.
class DelegatoDescrizioneEdifici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, opzioni, indice);
        // The cast gives null when the base delegate made no editor or one of another kind, which
        // then goes back unchanged. The limit of 20 holds for typing only: ControllaEdifici
        // accepts at most 15 characters when the window is saved.
        if (auto* riga = qobject_cast<QLineEdit*>(editor))
            riga->setMaxLength(20);
        return editor;
    }
};

// The units cells: the platform's digits cell, at most three digits, shown
// with "##0".
class DelegatoUnitaEdifici : public DelegatoNumero {
public:
    explicit DelegatoUnitaEdifici(QObject* parent) : DelegatoNumero(3, 0, false, parent) {}

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        DelegatoNumero::initStyleOption(opzione, indice);
        const QString testo = indice.data(Qt::EditRole).toString().trimmed();
        // Changes only what is painted; the cell keeps the text as typed, and that text is what
        // ElencoEdifici reads. An empty cell stays blank, so that it is not taken for a number
        // already entered.
        opzione->text = testo.isEmpty() ? QString() : Format(Val(testo), QStringLiteral("##0"));
        opzione->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// The buildings grid. Tab and Shift+Tab go from cell to cell through the
// description and the units, row after row: the number column takes no
// typing, so it is never the cell the next key goes to.
class GrigliaEdifici : public CelleGriglia<QTableWidget> {
public:
    using CelleGriglia<QTableWidget>::CelleGriglia;

protected:
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override
    {
        // The table's own move is worked out first and corrected only if it lands on the number
        // column. Tab from the units of the second row, for example, arrives at the number of the
        // third row and is sent on to its description.
        QModelIndex indice = QTableWidget::moveCursor(azione, modificatori);
        if (!indice.isValid() || indice.column() != kColonnaNumero)
            return indice;
        const QModelIndex attuale = currentIndex();
        // The row is the one the base move reached, not the current one, because Tab has already
        // passed to the next row.
        if (azione == MoveNext)
            return model()->index(indice.row(), kColonnaDescrizione);
        // The base move stays on the same row here, from the description to the number. Without
        // this case Shift+Tab would be sent back to the description it came from and could never
        // reach the row above.
        if (azione == MovePrevious) {
            // From a row's description back to the units of the row above;
            // the first row's description stays where it is.
            if (attuale.isValid() && attuale.row() > 0)
                return model()->index(attuale.row() - 1, kColonnaUnita);
            return attuale.isValid() ? attuale : model()->index(indice.row(), kColonnaDescrizione);
        }
        // Left, Home and the clicks elsewhere stop at the description.
        return model()->index(indice.row(), kColonnaDescrizione);
    }
};

QTableWidgetItem* CellaNumero(int numero)
{
    auto* cella = new QTableWidgetItem(QString::number(numero));
    // Enabled but neither selectable nor editable: the number follows from the row's position and
    // is not data that the user enters.
    cella->setFlags(Qt::ItemIsEnabled);
    cella->setTextAlignment(Qt::AlignCenter);
    cella->setBackground(QApplication::palette().button());
    return cella;
}

} // namespace apricondo_interno
} // namespace

// --- The pages shared with VARCONDO -------------------------------------------

PagineCondominio::PagineCondominio(QTabWidget* schede, int16_t stile_duplicato)
    : QObject(schede), TabPro1(schede), stile_duplicato_(stile_duplicato)
{
    // Generalità.
    Generalita = new QWidget;
    // Generalita has no parent yet; the tab widget takes ownership of it, and of Edifici, when
    // addTab is called at the end.
    Text1 = apricondo_interno::CampoTesto(Generalita, QStringLiteral("Text1"), 40);
    Text2 = apricondo_interno::CampoTesto(Generalita, QStringLiteral("Text2"), 30);
    text3 = apricondo_interno::CampoTesto(Generalita, QStringLiteral("text3"), 25);
    Text4 = apricondo_interno::CampoTesto(Generalita, QStringLiteral("Text4"), 2);
    // The postal code: the platform's digits field.
    Text5 = new CampoCifre("Text5", 5, Generalita);
    Text5->setMinimumWidth(QFontMetrics(Text5->font()).horizontalAdvance(QLatin1Char('M')) * 5 * 2 / 3 + 16);
    Text6 = apricondo_interno::CampoTesto(Generalita, QStringLiteral("Text6"), 16);
    text300 = apricondo_interno::CampoTesto(Generalita, QStringLiteral("text300"), 12);
    Text4->setMinimumWidth(QFontMetrics(Text4->font()).horizontalAdvance(QStringLiteral("MMM")) + 12);
    // Equal minimum and maximum fix the width, replacing the minimum that CampoTesto worked out
    // for two characters.
    Text4->setMaximumWidth(Text4->minimumWidth());
    Text5->setMaximumWidth(Text5->minimumWidth() + 16);

    auto* griglia = new QGridLayout(Generalita);
    griglia->setColumnStretch(4, 1);
    auto etichetta = [&](const QString& testo, QWidget* campo) {
        auto* l = new QLabel(testo, Generalita);
        l->setBuddy(campo);
        return l;
    };
    griglia->addWidget(etichetta(QStringLiteral("Descrizione"), Text1), 0, 0);
    griglia->addWidget(Text1, 0, 1, 1, 5);
    griglia->addWidget(etichetta(QStringLiteral("Indirizzo"), Text2), 1, 0);
    griglia->addWidget(Text2, 1, 1, 1, 5);
    griglia->addWidget(etichetta(QStringLiteral("Città"), text3), 2, 0);
    griglia->addWidget(text3, 2, 1);
    auto* provincia = new QHBoxLayout;
    provincia->addWidget(etichetta(QStringLiteral("Prov."), Text4));
    provincia->addWidget(Text4);
    provincia->addSpacing(12);
    provincia->addWidget(etichetta(QStringLiteral("C.a.p."), Text5));
    provincia->addWidget(Text5);
    provincia->addStretch(1);
    griglia->addLayout(provincia, 2, 2, 1, 4);
    griglia->addWidget(etichetta(QStringLiteral("Codice fiscale"), Text6), 3, 0);
    griglia->addWidget(Text6, 3, 1);
    griglia->addWidget(etichetta(QStringLiteral("Conto corrente postale"), text300), 4, 0);
    griglia->addWidget(text300, 4, 1);

    auto* tipo = new QGroupBox(Generalita);
    Option1 = new QRadioButton(QStringLiteral("Semplice"), tipo);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Supercondominio"), tipo);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Both buttons are children of the same group box, so checking one unchecks the other. This
    // first choice matches the labels and the three-digit field set up just below.
    Option1->setChecked(true);
    Label7 = new QLabel(QStringLiteral("Numero"), tipo);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(QStringLiteral("Unità immobiliari:"), tipo);
    Label8->setObjectName(QStringLiteral("Label8"));
    // Up to three digits, typed or pasted.
    text10 = new CampoCifre("text10", 3, tipo);
    text10->setText(QStringLiteral("0"));
    text10->setAlignment(Qt::AlignRight);
    text10->setFixedWidth(QFontMetrics(text10->font()).horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* etichette = new QVBoxLayout;
    etichette->setSpacing(0);
    etichette->addWidget(Label7);
    etichette->addWidget(Label8);
    auto* riga = new QHBoxLayout(tipo);
    riga->addWidget(Option1);
    riga->addSpacing(12);
    riga->addWidget(Option2);
    riga->addSpacing(36);
    riga->addLayout(etichette);
    riga->addWidget(text10, 0, Qt::AlignBottom);
    riga->addStretch(1);
    // Wide enough for "Numero edifici:" and "Unità immobiliari:" alike.
    Label8->setMinimumWidth(QFontMetrics(Label8->font()).horizontalAdvance(QStringLiteral("Unità immobiliari:")) + 4);
    griglia->addWidget(tipo, 5, 0, 1, 6);
    griglia->setRowStretch(6, 1);

    // Edifici.
    Edifici = new QWidget;
    auto* titolo = new QLabel(QStringLiteral("Dettaglio edifici supercondominio"), Edifici);
    titolo->setObjectName(QStringLiteral("TDBGrid1Caption"));
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setFrameShape(QFrame::Panel);
    titolo->setFrameShadow(QFrame::Raised);
    titolo->setAutoFillBackground(true);
    TDBGrid1 = new apricondo_interno::GrigliaEdifici(0, 3, Edifici);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Descrizione"), QStringLiteral("N. unità")});
    TDBGrid1->verticalHeader()->hide();
    TDBGrid1->setColumnWidth(apricondo_interno::kColonnaNumero, Twips(600));
    TDBGrid1->setColumnWidth(apricondo_interno::kColonnaDescrizione, Twips(2500));
    TDBGrid1->setColumnWidth(apricondo_interno::kColonnaUnita, Twips(1130));
    TDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A view does not own its delegates: the grid is passed as their parent so that they are
    // deleted with it.
    TDBGrid1->setItemDelegateForColumn(apricondo_interno::kColonnaDescrizione,
                                       new apricondo_interno::DelegatoDescrizioneEdifici(TDBGrid1));
    TDBGrid1->setItemDelegateForColumn(apricondo_interno::kColonnaUnita,
                                       new apricondo_interno::DelegatoUnitaEdifici(TDBGrid1));
    // Any key typed on a cell opens its editor, so the user can go through the grid with Tab and
    // type without a double click.
    TDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this Tab would leave the grid and not reach the next and previous moves that
    // GrigliaEdifici::moveCursor handles.
    TDBGrid1->setTabKeyNavigation(true);
    // Adds up the same three widths given to the columns above. The columns do not resize, so a
    // change to one of them has to be made here too, or the caption and the grid no longer fit the
    // columns.
    const int larghezza = Twips(600) + Twips(2500) + Twips(1130) + TDBGrid1->frameWidth() * 2 + 24;
    TDBGrid1->setFixedWidth(larghezza);
    titolo->setFixedWidth(larghezza);
    auto* colonna = new QVBoxLayout(Edifici);
    colonna->setSpacing(0);
    colonna->addWidget(titolo, 0, Qt::AlignHCenter);
    colonna->addWidget(TDBGrid1, 1, Qt::AlignHCenter);

    schede->addTab(Generalita, QStringLiteral("Generalità"));
    schede->addTab(Edifici, QStringLiteral("Edifici"));
    // The page opens only when UscitaNumero finds a "Supercondominio" with at least two buildings,
    // and SceltaSemplice closes it again.
    schede->setTabEnabled(schede->indexOf(Edifici), false);

    // The clicked signal comes from the user's action and not from setChecked, so code that
    // changes the kind must go through ImpostaSupercondominio.
    connect(Option1, &QRadioButton::clicked, this, [this] { SceltaSemplice(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { SceltaSupercondominio(); });
    // Leaving the description checks it (towards "Annulla" the window is
    // being left: nothing to check); leaving the number lays out the
    // buildings.
    SuUscita(Text1, nullptr, [this] { UscitaDescrizione(); });
    SuUscita(text10, nullptr, [this] { UscitaNumero(); });
    // The list needs one element type: text10 is held as a CampoCifre pointer, for SoloCifre, and
    // so it is cast.
    for (QLineEdit* campo : {Text1, Text2, text3, Text4, Text5, Text6, text300, static_cast<QLineEdit*>(text10)})
        AbilitaMenuTesto(campo);
}

bool PagineCondominio::Supercondominio() const
{
    return Option2->isChecked();
}

// Units when the condominium is simple, buildings when it is a "Supercondominio": a caller has to
// look at Supercondominio() to know which.
int PagineCondominio::Numero() const
{
    return static_cast<int>(Val(text10->text()));
}

// Puts the number back to 0, because a count of buildings must not be read as a count of units.
// The rows of the grid are left alone, and Registro ignores them while the condominium is simple.
void PagineCondominio::SceltaSemplice()
{
    Label7->setText(QStringLiteral("Numero"));
    Label8->setText(QStringLiteral("Unità immobiliari:"));
    text10->SoloCifre(3);
    text10->setText(QStringLiteral("0"));
    TabPro1->setTabEnabled(TabPro1->indexOf(Edifici), false);
}

// The field drops to two digits, so there are at most 99 buildings. The buildings page is not
// opened here, as the number has just gone back to 0: that waits for UscitaNumero.
void PagineCondominio::SceltaSupercondominio()
{
    Label7->clear();
    Label8->setText(QStringLiteral("Numero edifici:"));
    text10->SoloCifre(2);
    text10->setText(QStringLiteral("0"));
}

void PagineCondominio::ImpostaSupercondominio(bool super)
{
    (super ? Option2 : Option1)->setChecked(true);
    // Checking a button from code does not emit clicked, so the labels, the digit limit and the
    // page are set by calling the handler directly.
    if (super)
        SceltaSupercondominio();
    else
        SceltaSemplice();
}

// Numbers 0 and 1 lay out nothing and give no message here; ControllaNumero refuses them at the
// save. With 5, the page opens and the grid gets exactly five rows.
void PagineCondominio::UscitaNumero()
{
    const int n = Numero();
    if (!Supercondominio() || n <= 1)
        return;
    TabPro1->setTabEnabled(TabPro1->indexOf(Edifici), true);
    ImpostaRigheEdifici(n);
}

// Keeps what is already typed in the rows that remain and fills only the new ones. Going from 5
// rows to 8, the loop runs from 5 to 7 and adds the numbers 6, 7 and 8. Going from 8 to 5 deletes
// the last three rows together with their text.
void PagineCondominio::ImpostaRigheEdifici(int n)
{
    const int prima = TDBGrid1->rowCount();
    TDBGrid1->setRowCount(n);
    for (int r = prima; r < n; ++r) {
        TDBGrid1->setItem(r, apricondo_interno::kColonnaNumero, apricondo_interno::CellaNumero(r + 1));
        TDBGrid1->setItem(r, apricondo_interno::kColonnaDescrizione, new QTableWidgetItem);
        TDBGrid1->setItem(r, apricondo_interno::kColonnaUnita, new QTableWidgetItem);
    }
}

// Gives one entry for each row, blank rows included, so that entry i is building i + 1. It sees
// only stored cells: text in an open editor is missing until ConfermaGriglia has run.
std::vector<PagineCondominio::RigaEdificio> PagineCondominio::ElencoEdifici() const
{
    std::vector<RigaEdificio> elenco;
    for (int r = 0; r < TDBGrid1->rowCount(); ++r) {
        RigaEdificio riga;
        if (auto* c = TDBGrid1->item(r, apricondo_interno::kColonnaDescrizione))
            riga.descrizione = c->text();
        if (auto* c = TDBGrid1->item(r, apricondo_interno::kColonnaUnita))
            riga.unita = c->text();
        elenco.push_back(riga);
    }
    return elenco;
}

// Meant to run after the checks, which it does not repeat. Only the description is trimmed, in the
// same form in which DescrizioneDuplicata looks for it. A "Supercondominio" fills the buildings
// and leaves dati.unita alone; a simple condominium fills the units and has no buildings.
void PagineCondominio::Registro(DatiNuovoCondominio& dati) const
{
    dati.descrizione = Text1->text().trimmed();
    dati.indirizzo = Text2->text();
    dati.citta = text3->text();
    dati.provincia = Text4->text();
    dati.cap = Text5->text();
    dati.codice_fiscale = Text6->text();
    dati.conto_corrente_postale = text300->text();
    dati.supercondominio = Supercondominio();
    dati.edifici.clear();
    if (dati.supercondominio) {
        const auto elenco = ElencoEdifici();
        // The grid may hold more rows than the number asks for, or fewer, and the smaller count
        // keeps the index inside the list. With 99 rows and the number 5, the first five are
        // taken.
        const int n = std::min<int>(Numero(), static_cast<int>(elenco.size()));
        for (int i = 0; i < n; ++i)
            dati.edifici.push_back({elenco[i].descrizione, static_cast<int16_t>(Val(elenco[i].unita))});
    } else {
        dati.unita = static_cast<int16_t>(Numero());
    }
}

bool PagineCondominio::ConfermaGriglia()
{
    // A number of units that is no number is refused (told to the user) and
    // the edit stays open.
    if (!DelegatoNumero::Accettabile(TDBGrid1->indexWidget(TDBGrid1->currentIndex())))
        return false;
    // Moving the current cell stores what the open editor holds.
    if (TDBGrid1->rowCount() > 0) {
        // Leaving every cell first makes sure that the current cell really changes. If the edit
        // were in the first description, going straight to that cell would be no move at all, and
        // the typed text would stay in the editor.
        TDBGrid1->setCurrentCell(-1, -1);
        TDBGrid1->setCurrentCell(0, apricondo_interno::kColonnaDescrizione);
    }
    // The grid takes the focus only if its page is in front; on another page the focus stays where
    // the user has it.
    if (TabPro1->currentWidget() == Edifici)
        TDBGrid1->setFocus(Qt::OtherFocusReason);
    return true;
}

bool PagineCondominio::DescrizioneDuplicata()
{
    return DescrizioneCondominioUsata(Text1->text().trimmed(), codice_proprio);
}

// An empty description passes in silence, so that the user can move about the window before
// filling it in; ControllaDescrizione refuses it at the save.
void PagineCondominio::UscitaDescrizione()
{
    if (Text1->text().trimmed().isEmpty() || !DescrizioneDuplicata())
        return;
    Beep();
    Messaggio(QStringLiteral("Descrizione già registrata"), stile_duplicato_, QStringLiteral("Errore"));
    Text1->setFocus(Qt::OtherFocusReason);
}

// Repeats the duplicate check made on leaving the field, because that one only warns and brings
// the focus back, while this one stops the save. A refusal also brings the general page to the
// front, since the user may be saving from another one.
bool PagineCondominio::ControllaDescrizione()
{
    if (Text1->text().trimmed().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), 48, QString());
        TabPro1->setCurrentWidget(Generalita);
        return false;
    }
    // The description names the condominium in every list: never two alike.
    if (DescrizioneDuplicata()) {
        Beep();
        Messaggio(QStringLiteral("Descrizione già registrata"), stile_duplicato_, QStringLiteral("Errore"));
        TabPro1->setCurrentWidget(Generalita);
        Text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Has to pass before ControllaEdifici: with a number of 0 the loops there would run no times and
// accept the buildings unseen.
bool PagineCondominio::ControllaNumero()
{
    const int n = Numero();
    if (n == 0) {
        Messaggio(Supercondominio() ? QStringLiteral("Non è stato inserito il numero degli edifici")
                                    : QStringLiteral("Non è stato inserito il numero delle unità immobiliari"),
                  48, QString());
        TabPro1->setCurrentWidget(Generalita);
        text10->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (Supercondominio() && n == 1) {
        Messaggio(QStringLiteral("Un supercondominio con un solo edificio deve essere considerato come un "
                                 "condominio semplice "),
                  48, QString());
        TabPro1->setCurrentWidget(Generalita);
        return false;
    }
    return true;
}

bool PagineCondominio::ControllaEdifici()
{
    if (!Supercondominio())
        return true;
    const int n = Numero();
    std::vector<RigaEdificio> elenco = ElencoEdifici();
    // The number may be larger than the rows laid out. With 5 rows and the number 8, three blank
    // entries are added; the loops can then read up to 8, and the first of them refuses the blanks
    // as missing descriptions.
    elenco.resize(std::max<std::size_t>(elenco.size(), static_cast<std::size_t>(n)));
    auto rifiuta = [](const char* testo) {
        Beep();
        Messaggio(QString::fromUtf8(testo), 48, QString());
        return false;
    };
    // Each rule goes through all the buildings before the next rule starts, so a missing
    // description in the last building is reported before missing units in the first. Rows beyond
    // the number are not looked at.
    for (int i = 0; i < n; ++i)
        if (elenco[i].descrizione.trimmed().isEmpty())
            return rifiuta("Non è stata inserita la descrizione di tutti gli edifici ");
    // Counts the text as typed, with its outer spaces: 14 letters and two spaces make 16 and are
    // refused.
    for (int i = 0; i < n; ++i)
        if (elenco[i].descrizione.size() > 15)
            return rifiuta("La descrizione degli edifici deve essere di massimo 15 caratteri ");
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(Val(elenco[i].unita)) == 0)
            return rifiuta("Non è stato inserito il numero delle unità immobiliari di tutti gli edifici ");
    return true;
}

// --- The window ------------------------------------------------------------------

APRICONDO::APRICONDO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("APRICONDO"));
    setWindowTitle(QStringLiteral("Nuovo condominio"));

    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    // Adds its two pages to TabPro1 at once, so they come before the two added below. The 16 is
    // the message style it uses for a description already registered.
    Pagine = new PagineCondominio(TabPro1, 16);

    // Gestione.
    auto* gestione = new QWidget;
    const CampiGestione campi =
        PaginaGestione(gestione, QStringLiteral("text500"), QStringLiteral("DataInizio"), QStringLiteral("DataFine"));
    text500 = campi.descrizione;
    DataInizio = campi.inizio;
    DataFine = campi.fine;
    DataInizio->MascheraEntrando(true);
    DataFine->MascheraEntrando(true);
    TabPro1->addTab(gestione, QStringLiteral("Gestione"));

    // Preventivo.
    PianoRate::Opzioni opzioni;
    opzioni.maschera_entrando = true;
    Piano = new PianoRate(opzioni);
    TabPro1->addTab(Piano, QStringLiteral("Preventivo"));

    // Command1 and Command2 are used from the next line on, so this call has to stay ahead of the
    // connections.
    SchedeEPulsanti(this, TabPro1, Command1, Command2);
    Pagine->annulla = Command2;

    connect(Command1, &QPushButton::clicked, this, [this] { Registra(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* campo : {static_cast<QLineEdit*>(text500), static_cast<QLineEdit*>(DataInizio),
                             static_cast<QLineEdit*>(DataFine)})
        AbilitaMenuTesto(campo);
    AbilitaMenuTestoCampi(this, {"Text200"});

    // The load: twelve equal instalments, a simple condominium, 99 rows in
    // the building table while its page is unavailable.
    Piano->NuovoPiano();
    Pagine->ImpostaRigheEdifici(99);
    ApplicaSfondo(this, TabPro1);
    AbilitaVirgolaTastierino(this);
}

void APRICONDO::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The window is placed at its first showing only; shown again, it stays where the user moved
    // it.
    if (!posizionata_) {
        posizionata_ = true;
        PosizionaFinestra(this, 2);
    }
}

// The checks run in order and stop at the first refusal. ConfermaGriglia leads because
// ControllaEdifici reads stored cells, and ControllaNumero goes before ControllaEdifici because
// the latter relies on a number that is not 0.
bool APRICONDO::Controlla()
{
    if (!Pagine->ConfermaGriglia())
        return false;
    if (!Pagine->ControllaDescrizione() || !Pagine->ControllaNumero() || !Pagine->ControllaEdifici())
        return false;

    // The page is found as the parent of text500, so that field has to remain a direct child of
    // the page.
    QWidget* pagina_gestione = text500->parentWidget();
    return ControllaDatiGestione(TabPro1, pagina_gestione, true, text500, DataInizio, DataFine, Piano);
}

void APRICONDO::Registra()
{
    if (!Controlla())
        return;

    DatiNuovoCondominio dati;
    Pagine->Registro(dati);
    dati.descrizione_gestione = text500->text();
    dati.data_inizio = DataInizio->Testo();
    dati.data_fine = DataFine->Testo();
    dati.piano = Piano->Piano();

    // When the creation fails the fields keep what was typed, so the user can try again; they are
    // emptied only after a success.
    if (!Crea_condominio(dati))
        return;
    Azzera();
}

// Empties the plan field by field and does not call NuovoPiano, so the twelve percentages become 0
// and not the equal shares of the load.
void APRICONDO::Azzera()
{
    for (QLineEdit* campo : {Pagine->Text1, Pagine->Text2, Pagine->text3, Pagine->Text4, Pagine->Text5,
                             Pagine->Text6, text500})
        campo->clear();
    DataInizio->clear();
    DataFine->clear();
    Piano->Text200()->clear();
    for (int i = 1; i <= 12; ++i) {
        Piano->Rata(i)->clear();
        Piano->Perc(i)->setText(QStringLiteral("0"));
    }
    // Also puts text10 back to 0 and closes the buildings page, which is why text10 is not in the
    // list above.
    Pagine->ImpostaSupercondominio(false);
    // Removes the rows with their texts, so nothing of the last condominium remains. The next call
    // of ImpostaRigheEdifici starts from 0 and numbers them again from 1.
    Pagine->TDBGrid1->setRowCount(0);
    TabPro1->setCurrentWidget(Pagine->Generalita);
    Command2->setFocus(Qt::OtherFocusReason);
}

} // namespace zp
