/*
 * Builds the controls of an expense item, lays them out and turns what they hold into a ModuloVoce
 * for ControllaVoce to judge. The constructor creates and fills the shared fields; a window then
 * adds its own description and buttons and calls Componi, which places them and sets the Tab
 * order. Combo2 and combo200 are parallel lists: the row chosen in the first picks the code in the
 * second, so both must change together.
 */
#include "budget/FinestraVoce.h"

#include "condominium/Tabelle.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/records/DatiCondominio.h"
#include "storage/Parametri.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zp {

FinestraVoce::FinestraVoce(const char* nome, const QString& titolo) : FinestraBilancio(nome, titolo)
{
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    combo1->setEditable(true);
    combo1->lineEdit()->setMaxLength(30); // the width of the category's index
    // Without this, Enter on a typed category would add it to the list; the text stays in the edit
    // field, where Modulo reads it through currentText.
    combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    CancellaSceltaConCanc(Combo2);
    combo200 = new QComboBox(this);
    combo200->setObjectName(QStringLiteral("combo200"));
    combo200->hide();
    Option1 = new QRadioButton(QStringLiteral("Singolo edificio"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Supercondominio"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Proporzionale al tempo di permanenza"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Secondo la data di registrazione"), this);
    Option4->setObjectName(QStringLiteral("Option4"));
    // Radio buttons with the same parent exclude one another, so without the two groups choosing
    // Option3 would clear Option1.
    auto* g1 = new QButtonGroup(this);
    g1->addButton(Option1);
    g1->addButton(Option2);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(Option3);
    g2->addButton(Option4);
    // Each pair starts with one button checked and its group keeps it so; that is why Modulo reads
    // only Option2 and Option4, false meaning the other of the pair.
    Option1->setChecked(true);
    Option3->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Spesa individuale"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Accredito"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    // Percentages from 0 to 100 with two decimals.
    text2 = new CampoNumero(QStringLiteral("text2"), 3, 2, false, this);
    text3 = new CampoNumero(QStringLiteral("text3"), 3, 2, false, this);
    text2->ImpostaLimiti(0, 100);
    text3->ImpostaLimiti(0, 100);
    SuUscita(text2, this, [this] { text2_LostFocus(); });
    SuUscita(text3, this, [this] { text3_LostFocus(); });
    // `toggled` fires also when code changes a box, so the options and the caption follow a value
    // set by the program as well as a click.
    connect(Check1, &QCheckBox::toggled, this, &FinestraVoce::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &FinestraVoce::Check2_Click);
    command1 = Pulsante("command1", QStringLiteral("&Registra"));
    Command2 = PulsanteChiudi("Command2");
    // Reads the global condominium record, which must be loaded before the window is built. With
    // both buttons disabled the user cannot leave Option1, checked above.
    if (rec_condo.supercondominio == 0) {
        Option1->setEnabled(false);
        Option2->setEnabled(false);
    }
    RiempiCategorie();
    RiempiTabelle();
}

void FinestraVoce::Componi(QWidget* descrizione, QWidget* sotto)
{
    // A widget takes only one layout, so this is to be called once per window. `r` advances on the
    // last control of each row, which keeps a label level with its field.
    auto* g = new QGridLayout(this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), this), r, 0);
    g->addWidget(descrizione, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Categoria"), this), r, 0);
    g->addWidget(combo1, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tabella"), this), r, 0);
    g->addWidget(Combo2, r++, 1, 1, 2);
    // The two groups of options carry no caption of their own.
    auto* ambito = new QGroupBox(this);
    // Adding the buttons to this layout makes the box their parent; the QButtonGroup still keeps
    // the pair exclusive.
    auto* la = new QVBoxLayout(ambito);
    la->addWidget(Option1);
    la->addWidget(Option2);
    auto* criterio = new QGroupBox(this);
    auto* lc = new QVBoxLayout(criterio);
    lc->addWidget(Option3);
    lc->addWidget(Option4);
    g->addWidget(ambito, r, 0);
    g->addWidget(criterio, r++, 1, 1, 2);
    g->addWidget(Check1, r, 0);
    g->addWidget(Check2, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("% Proprietario"), this), r, 0);
    g->addWidget(text2, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("% Inquilino"), this), r, 0);
    g->addWidget(text3, r++, 1);
    if (sotto) g->addWidget(sotto, r++, 0, 1, 3);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    // Takes the window's direct children in order of creation: command1, Command2, then those the
    // derived window made. A button created after this call is not placed.
    for (QObject* o : children())
        if (auto* p = qobject_cast<QPushButton*>(o)) pulsanti->addWidget(p);
    g->addLayout(pulsanti, r, 0, 1, 3);
    // Has to follow the layout: setTabOrder needs both widgets in the same window, and addWidget
    // is what brings in a control created without this parent.
    OrdinaTabulazione(descrizione, sotto);
    // The change window offers the text menu on the percentages only.
    if (objectName() == QLatin1String("VARSPESE"))
        AbilitaMenuTestoCampi(this, {"text2", "text3"});
    else
        AbilitaMenuTestoCampi(this, {"text1", "text2", "text3"});
}

void FinestraVoce::OrdinaTabulazione(QWidget* descrizione, QWidget* sotto)
{
    // The shared fields are created before the window's own description,
    // so the order of creation is not the form's: Tab goes from the
    // description down the form, through the controls below it, then along
    // the buttons; the window opens on the description, the first of them.
    QList<QWidget*> ordine{descrizione, combo1, Combo2, Option1, Option2, Option3, Option4, Check1, Check2, text2, text3};
    if (sotto) {
        if (sotto->focusPolicy() & Qt::TabFocus) ordine << sotto;
        // The search goes down through nested children. A widget with a focus proxy is skipped
        // because it would pass the focus on to another.
        for (QWidget* w : sotto->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr) ordine << w;
    }
    for (QObject* o : children())
        if (auto* p = qobject_cast<QPushButton*>(o)) ordine << p;
    // Each call puts the second widget right after the first, so the pairs must be linked from the
    // front of the list to its end.
    for (qsizetype i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

void FinestraVoce::RiempiCategorie()
{
    combo1->clear();
    for (const std::string& c : rec_param.categorie_spese)
        if (!c.empty()) combo1->addItem(QString::fromStdString(c));
    // The first item added to an empty combo becomes the current one; without the reset a new form
    // would open with that category already chosen.
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
}

void FinestraVoce::RiempiTabelle()
{
    Combo2->clear();
    combo200->clear();
    // One pass fills both lists, so row n of combo200 is the code of row n of Combo2. Sorting or
    // filtering only one of them would give an item the wrong table.
    for (const TabellaRegistrata& t : Tabelle_per_descrizione()) {
        Combo2->addItem(QString::fromStdString(t.dati.descrizione));
        combo200->addItem(t.chiave);
    }
    Combo2->setCurrentIndex(-1);
}

void FinestraVoce::Check1_Click()
{
    // An individual item follows no rule on a change of owner or tenant;
    // the option chosen stays and is stored.
    Option3->setEnabled(!Check1->isChecked());
    Option4->setEnabled(!Check1->isChecked());
}

void FinestraVoce::Check2_Click()
{
    // Only the caption changes: the tick of Check1 stays, and Modulo reports the two boxes as
    // separate values.
    Check1->setText(Check2->isChecked() ? QStringLiteral("Accredito individuale") : QStringLiteral("Spesa individuale"));
}

void FinestraVoce::text2_LostFocus()
{
    // The owner's share decides the tenant's: 60 becomes "60,00" and text3 is overwritten with
    // "40,00", whatever it held.
    const double p = text2->Valore().toDouble();
    text2->setText(TestoPercentuale(p));
    text3->setText(TestoPercentuale(100.0 - p));
}

void FinestraVoce::text3_LostFocus()
{
    // Only reformats: the owner's share is not recomputed, so after 60 and 40 a tenant's share
    // changed to 30 leaves 60 and 30.
    text3->setText(TestoPercentuale(text3->Valore().toDouble()));
}

ModuloVoce FinestraVoce::Modulo(const QString& descrizione) const
{
    ModuloVoce m;
    m.descrizione = descrizione;
    m.categoria = combo1->currentText();
    m.testo_tabella = Combo2->currentText();
    const int i = Combo2->currentIndex();
    // With no table chosen the index is -1 and the code stays empty; the bound on combo200 covers
    // lists of different length.
    m.codice_tabella = (i >= 0 && i < combo200->count()) ? combo200->itemText(i) : QString();
    m.supercondominio = Option2->isChecked();
    m.secondo_data = Option4->isChecked();
    m.individuale = Check1->isChecked();
    m.accredito = Check2->isChecked();
    m.percentuale_proprietario = text2->Valore().toDouble();
    m.percentuale_inquilino = text3->Valore().toDouble();
    return m;
}

bool FinestraVoce::Controlla(const ModuloVoce& m, bool con_descrizione)
{
    // Three outcomes: accepted, refused without a message (a beep, the focus unmoved), or refused
    // with a message and perhaps a field to return to.
    const EsitoControlloVoce e = ControllaVoce(m, &LeggiTipoTabella, con_descrizione);
    if (e.ok()) return true;
    if (e.messaggio.isEmpty()) {
        Beep();
        return false;
    }
    QWidget* campo = e.fuoco == CampoVoce::Categoria ? static_cast<QWidget*>(combo1)
                     : e.fuoco == CampoVoce::Tabella ? static_cast<QWidget*>(Combo2)
                                                     : nullptr;
    Errore(e.messaggio, campo, e.titolo);
    // Done after the message, so the refused table is still shown while Errore runs; the next
    // Modulo then gives an empty code until another is chosen.
    if (e.svuota_tabella) Combo2->setCurrentIndex(-1);
    return false;
}

} // namespace zp
