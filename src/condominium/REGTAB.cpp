/*
 * Registers a new allocation table: a description, one of six types and, for the mixed type, a
 * fixed percentage and a base table for the rest. Two lists show the tables already registered,
 * one only for reading and one for choosing the base; both hold the same entries in the same
 * order, with the table's key as user data. The type opens or closes the mixed fields.
 * Command1_Click checks the entry, takes a number for the key, has the record stored, then updates
 * the lists and clears the fields.
 */
#include "condominium/REGTAB.h"

#include "condominium/Tabelle.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zp {

namespace {

const QColor kGrigioCampiMista(224, 224, 224);

// Shades a field light grey while it is disabled, or gives it back the
// system window colour.
void Ombreggia_campo_mista(QWidget* campo, bool attivo)
{
    QPalette p = campo->palette();
    // The normal colour comes from the style, not from the field, whose own palette may still hold
    // the grey of an earlier call. Setting all three groups keeps the shade the same when the
    // window loses activation.
    const QColor colore = attivo ? campo->style()->standardPalette().color(QPalette::Active, QPalette::Base)
                                 : kGrigioCampiMista;
    for (auto gruppo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppo, QPalette::Base, colore);
    campo->setPalette(p);
}

} // namespace

// The first type is chosen only near the end, when the controls exist: checking a button runs
// Option_Click, which reaches text2_ and list2_. Moving that line up would make it use controls
// not yet built.
REGTAB::REGTAB(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Registrazione tabelle"));

    auto* label1 = new QLabel(QStringLiteral("Descrizione tabella"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(30);
    text1_->setMinimumWidth(Pixel(this, 3600));
    SuUscita(text1_, this, [this] { Text1_LostFocus(); });

    auto* tipi = new QGroupBox(this);
    tipi->setObjectName(QStringLiteral("Frame1"));
    auto* griglia_tipi = new QGridLayout(tipi);
    // The position in this array is also the button's number and the value Tipo_scelto returns for
    // the record, so a new order would change the meaning of types already stored. Entry 0 is
    // unused.
    const char* captions[] = {"", "Millesimale", "Percentuale", "Metri quadrati", "Persone", "Contatore", "Mista"};
    for (int i = 1; i <= 6; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[i]), tipi);
        o->setObjectName(QStringLiteral("Option%1").arg(i));
        option_[static_cast<std::size_t>(i)] = o;
        griglia_tipi->addWidget(o, (i - 1) % 3, (i - 1) / 3);
        // A change of type toggles two buttons, the one left and the one chosen; only the second
        // goes on to Option_Click.
        connect(o, &QRadioButton::toggled, this, [this](bool scelta) {
            if (scelta)
                Option_Click();
        });
    }

    label_quota_ = new QLabel(QStringLiteral("% quota fissa:"), this);
    label_quota_->setObjectName(QStringLiteral("Label2"));
    text2_ = new QDoubleSpinBox(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    text2_->setDecimals(2);
    // Command1_Click takes 0 as nothing entered for a mixed table; the limit of 99 leaves a part
    // to be shared by the base table.
    text2_->setRange(0.0, 99.0);
    text2_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    text2_->setAlignment(Qt::AlignRight);
    text2_->setFixedWidth(Pixel(this, 1200));

    label_base_ = new QLabel(QStringLiteral("Rimanente quota secondo tabella:"), this);
    label_base_->setObjectName(QStringLiteral("Label3"));
    list2_ = new QListWidget(this);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* label4 = new QLabel(QStringLiteral("Tabelle già registrate"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setSelectionMode(QAbstractItemView::NoSelection);
    list1_->setFocusPolicy(Qt::NoFocus);

    command1_ = new QPushButton(QStringLiteral("&Registra"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    connect(command1_, &QPushButton::clicked, this, &REGTAB::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    SegnaAnnulla(command2_);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(label1);
    sinistra->addWidget(text1_);
    sinistra->addWidget(tipi);
    auto* quota = new QHBoxLayout;
    quota->addWidget(label_quota_);
    quota->addWidget(text2_);
    quota->addStretch();
    sinistra->addLayout(quota);
    sinistra->addWidget(label_base_);
    sinistra->addWidget(list2_, 1);

    auto* destra = new QVBoxLayout;
    destra->addWidget(label4);
    destra->addWidget(list1_, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);

    auto* principale = new QGridLayout(this);
    principale->addLayout(sinistra, 0, 0);
    principale->addLayout(destra, 0, 1);
    principale->addLayout(pulsanti, 1, 0, 1, 2);
    principale->setColumnStretch(0, 1);
    principale->setColumnStretch(1, 1);
    resize(Pixel(this, 8400), Pixel(this, 6000));

    Prepara_finestra(this);
    Virgola_tastierino(this);

    Campi_mista(false);
    option_[1]->setChecked(true);
    Riempi_liste();
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
}

// Reads the tables again and rebuilds both lists, which also drops the chosen base. The
// constructor uses it, and so does Command1_Click when the base has disappeared.
void REGTAB::Riempi_liste()
{
    list1_->clear();
    list2_->clear();
    for (const TabellaRegistrata& t : Tabelle_per_descrizione()) {
        const QString descrizione = QString::fromStdString(t.dati.descrizione);
        for (QListWidget* lista : {list1_, list2_}) {
            auto* voce = new QListWidgetItem(descrizione, lista);
            voce->setData(Qt::UserRole, t.chiave);
        }
    }
}

// Updates the lists without reading the tables again. The entry goes before the first description
// greater than its own, so Luce between Acqua and Scale lands in row 1; the comparison is
// case-sensitive. Each list gets its own item because an item can belong to only one list.
void REGTAB::Aggiungi_alle_liste(const QString& descrizione, const QString& chiave)
{
    // In the place its description takes in the index, as at opening.
    for (QListWidget* lista : {list1_, list2_}) {
        int riga = 0;
        while (riga < lista->count() && lista->item(riga)->text().compare(descrizione) <= 0)
            ++riga;
        auto* voce = new QListWidgetItem(descrizione);
        voce->setData(Qt::UserRole, chiave);
        lista->insertItem(riga, voce);
    }
}

void REGTAB::Campi_mista(bool attivi)
{
    for (QWidget* w : {static_cast<QWidget*>(label_quota_), static_cast<QWidget*>(text2_),
                       static_cast<QWidget*>(label_base_), static_cast<QWidget*>(list2_)})
        w->setEnabled(attivi);
    Ombreggia_campo_mista(text2_, attivi);
    Ombreggia_campo_mista(list2_, attivi);
}

int16_t REGTAB::Tipo_scelto() const
{
    for (int i = 1; i <= 6; ++i)
        if (option_[static_cast<std::size_t>(i)]->isChecked())
            return static_cast<int16_t>(i);
    return 0;
}

void REGTAB::Option_Click()
{
    const bool mista = option_[6]->isChecked();
    Campi_mista(mista);
    if (!mista) {
        // Leaving the mixed type throws away its values, so choosing it again starts from a quota
        // of 0 and no base. The current row is reset too because clearSelection leaves it in
        // place.
        text2_->setValue(0.0);
        list2_->clearSelection();
        list2_->setCurrentRow(-1);
    }
}

// An early warning on leaving the field; the check that decides is repeated in Command1_Click on
// the trimmed text. An empty field passes, so the user can move on to the other controls.
void REGTAB::Text1_LostFocus()
{
    if (text1_->text().isEmpty())
        return;
    if (Cerca_tabella(text1_->text())) {
        Beep();
        Messaggio(QStringLiteral("Tabella già registrata"), 48, QString());
        text1_->setFocus();
    }
}

void REGTAB::Command1_Click()
{
    const QString descrizione = text1_->text().trimmed();
    if (descrizione.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita la descrizione della tabella"), 48, QStringLiteral("Errore"));
        return;
    }
    const int16_t tipo = Tipo_scelto();
    QListWidgetItem* base = list2_->selectedItems().isEmpty() ? nullptr : list2_->selectedItems().first();
    // The field has two decimals, so 0.01 is the smallest quota accepted. This check also
    // guarantees that base is not null where its key is read below.
    if (tipo == TipoTabella_Mista && (text2_->value() == 0.0 || base == nullptr)) {
        Beep();
        Messaggio(QStringLiteral("Non sono stati inseriti i dati della tabella mista"), 48, QStringLiteral("Errore"));
        return;
    }
    // The description index does not refuse a second table with the same
    // description: the check is here, whether or not the field was left.
    if (Cerca_tabella(descrizione)) {
        Beep();
        Messaggio(QStringLiteral("Tabella già registrata"), 48, QString());
        text1_->setFocus();
        return;
    }

    // Above 0 it is the number to use, 0 means that no further number is available, and a negative
    // result ends the registration with no message from this window.
    const int numero = Nuovo_numero_tabella();
    if (numero <= 0) {
        if (numero == 0) {
            Beep();
            Messaggio(QStringLiteral("Non è possibile registrare altre tabelle: è stato raggiunto il numero "
                                     "massimo di ") +
                          QString::number(kUltimaTabellaPossibile) + QStringLiteral(" tabelle"),
                      48, QStringLiteral("Errore"));
        }
        return;
    }
    const QString chiave = Chiave_tabella(numero);
    DatiTabella nuova;
    nuova.descrizione = descrizione.toStdString();
    nuova.tipo = tipo;
    nuova.quota_fissa = tipo == TipoTabella_Mista ? text2_->value() : 0.0;
    if (tipo == TipoTabella_Mista)
        nuova.tabella_base = base->data(Qt::UserRole).toString().toStdString();
    // Looked at again under the tables' hold: registered meanwhile at
    // another workstation (the number taken stays unused), or the base
    // deleted meanwhile.
    switch (Registra_tabella(chiave, nuova)) {
    case EsitoNuovaTabella::Registrata:
        Aggiungi_alle_liste(descrizione, chiave);
        break;
    case EsitoNuovaTabella::Doppia:
        Beep();
        Messaggio(QStringLiteral("Tabella già registrata"), 48, QString());
        text1_->setFocus();
        return;
    case EsitoNuovaTabella::SenzaBase:
        Beep();
        Messaggio(QStringLiteral("La tabella base scelta è stata eliminata da un'altra postazione: la tabella non è "
                                 "stata registrata."),
                  48, QStringLiteral("Errore"));
        // Reading the tables again takes the deleted base out of both lists; description and quota
        // stay, and the user picks another base.
        Riempi_liste();
        return;
    case EsitoNuovaTabella::Errore:
        break; // reported; the typing is cleared as before
    }

    // The type stays chosen, so tables of the same kind can follow one another; for a mixed one
    // the quota and the base have to be given again.
    text1_->clear();
    text2_->setValue(0.0);
    list2_->clearSelection();
    list2_->setCurrentRow(-1);
    text1_->setFocus();
}

} // namespace zp
