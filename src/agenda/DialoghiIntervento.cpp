/*
 * Builds the entry form shared by the work windows and carries a work from the fields to the
 * archive. The FinestraIntervento constructor lays out the controls, and each derived constructor
 * then connects command1 to its own handler and, for a change or a copy, fills the fields through
 * Mostra. On "&Registra" Controlli validates what Campi collects, the write follows, and the
 * window closes only if the write did not fail. The key written stays in chiave_scritta_, where
 * the caller can read it after the window closes. INTER3 stands apart, as it only asks for a date.
 */
#include "agenda/DialoghiIntervento.h"

#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zp {

namespace {

QLineEdit* Testo_campo_intervento(const char* nome, QWidget* finestra)
{
    auto* t = new QLineEdit(finestra);
    t->setObjectName(QLatin1String(nome));
    t->setMaxLength(100);
    t->setMinimumWidth(420);
    return t;
}

} // namespace

// With con_stato false, Option20, Option21 and text6 stay null, so code shared by all the windows
// must test them before use, as Campi, Controlli and Mostra do.
FinestraIntervento::FinestraIntervento(const char* nome, const QString& titolo, bool con_stato)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titolo);
    setModal(true);

    text1 = Campo_data_agenda("text1", true, this);
    text2 = Testo_campo_intervento("text2", this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A supplier typed by hand is not added to the list on Enter; Campi still picks it up, because
    // it reads the current text and not the chosen index.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(300);
    text5 = Testo_campo_intervento("text5", this);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(300);
    command1 = Pulsante_agenda("command1", QStringLiteral("&Registra"), this);
    Command2 = Pulsante_agenda("Command2", QStringLiteral("&Annulla"), this);

    auto* g = new QGridLayout(this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Data prevista:"), this), r, 0);
    g->addWidget(text1, r++, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), r, 0);
    g->addWidget(text2, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Fornitore:"), this), r, 0);
    g->addWidget(Combo1, r++, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Note:"), this), r, 0);
    g->addWidget(text5, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Condominio:"), this), r, 0);
    g->addWidget(Combo2, r++, 1, Qt::AlignLeft);
    if (con_stato) {
        Option20 = new QRadioButton(QStringLiteral("Aperto"), this);
        Option20->setObjectName(QStringLiteral("Option20"));
        Option21 = new QRadioButton(QStringLiteral("Chiuso"), this);
        Option21->setObjectName(QStringLiteral("Option21"));
        text6 = Campo_data_agenda("text6", true, this);
        auto* gruppo = new QButtonGroup(this);
        gruppo->addButton(Option20);
        gruppo->addButton(Option21);
        auto* stato = new QHBoxLayout;
        stato->addWidget(Option20);
        stato->addWidget(Option21);
        stato->addWidget(new QLabel(QStringLiteral("Data effettuato:"), this));
        stato->addWidget(text6);
        stato->addStretch(1);
        g->addWidget(new QLabel(QStringLiteral("Stato:"), this), r, 0);
        g->addLayout(stato, r++, 1);
        connect(Option20, &QRadioButton::clicked, this, &FinestraIntervento::Option20_Click);
        connect(Option21, &QRadioButton::clicked, this, &FinestraIntervento::Option21_Click);
        // setChecked does not emit clicked, so the handler is called by hand to start with the
        // date disabled and empty.
        Option20->setChecked(true);
        Option20_Click();
    }
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    // r has moved past the last row used: the buttons land on row 5 without the state controls and
    // on row 6 with them, across both columns.
    g->addLayout(pulsanti, r, 0, 1, 2);
    // Only "&Annulla" behaves alike everywhere; command1 is left unconnected here, and a new
    // derived window must connect it itself.
    connect(Command2, &QPushButton::clicked, this, &FinestraIntervento::Command2_Click);

    // The suppliers of the period in use, none chosen; every live
    // condominium, the one in use chosen.
    Combo1->addItems(Nomi_fornitori_agenda());
    // Qt selects the first item when an empty combo box is filled, so the choice has to be removed
    // afterwards or a supplier nobody picked would be stored.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo2->addItems(Nomi_condomini_agenda());
    // When rec_condo matches no listed name, findText gives -1 and the box shows no choice, which
    // Campi reads as an empty condominium.
    Combo2->setCurrentIndex(
        Combo2->findText(QString::fromStdString(rec_condo.descrizione), Qt::MatchExactly | Qt::MatchCaseSensitive));
    text1->setFocus();

    AbilitaMenuTestoCampi(this, {"text1", "text2", "text5"});
    AbilitaVirgolaTastierino(this);
    SegnaAnnulla(Command2);
    Posiziona_finestra_agenda(this, true);
}

// Reopening discards the date: switching from "Chiuso" to "Aperto" and back leaves text6 empty, to
// be entered again.
void FinestraIntervento::Option20_Click()
{
    text6->setEnabled(false);
    text6->clear();
}

void FinestraIntervento::Option21_Click()
{
    text6->setEnabled(true);
}

void FinestraIntervento::Command2_Click()
{
    reject();
}

// In windows without the state controls, or with "Aperto" chosen, stato and data_effettuato keep
// the defaults of CampiIntervento, whatever text6 holds.
CampiIntervento FinestraIntervento::Campi() const
{
    CampiIntervento c;
    c.data_prevista = text1->Testo();
    c.descrizione = text2->text();
    c.fornitore = Combo1->currentText();
    c.note = text5->text();
    c.condominio = Combo2->currentText();
    if (Option21 && Option21->isChecked()) {
        c.stato = StatoIntervento_Chiuso;
        c.data_effettuato = text6->Testo();
    }
    return c;
}

bool FinestraIntervento::Controlli()
{
    // A planned date never entered is today's, as when the field is left.
    if (DataNonInserita(text1->Testo()))
        text1->ImpostaTesto(data_oggi);
    // Campi copies the fields, so today's date must already be in text1 at this point to be part
    // of what is checked.
    const ControlloIntervento esito = Controlla_intervento(Campi());
    if (esito == ControlloIntervento::Valido) {
        // Dates are checked when their field is left; one confirmed without
        // leaving its field is checked here, so that no mask is stored.
        for (CampoData* campo : {text1, text6}) {
            // text6 is null in the entry and copy windows and disabled while the work is open; in
            // both cases there is no date to check.
            if (campo == nullptr || !campo->isEnabled())
                continue;
            // The check works on a local copy, so the text in the field is not altered from here.
            QString copia = campo->Testo();
            if (!Controllo_data(copia)) {
                campo->setFocus();
                return false;
            }
        }
        return true;
    }
    Beep();
    Messaggio(Messaggio_controllo_intervento(esito), 48, QString());
    // Only these two outcomes have a field to return to; after any other the message is shown and
    // the focus is not moved.
    if (esito == ControlloIntervento::Descrizione)
        text2->setFocus();
    else if (esito == ControlloIntervento::DataEffettuato)
        text6->setFocus();
    return false;
}

// An empty or unknown key leaves every field as the constructor set it. With `tutto` false the
// planned date is not touched either, so a copy does not inherit the date of its source.
bool FinestraIntervento::Mostra(const QString& chiave, bool tutto)
{
    CampiIntervento c;
    if (chiave.isEmpty() || !Campi_intervento(chiave, c))
        return false;
    if (tutto) {
        text1->ImpostaTesto(c.data_prevista);
        if (Option20) {
            // As in the constructor, the click handlers are called directly because setChecked
            // does not trigger them.
            if (c.stato == StatoIntervento_Chiuso) {
                Option21->setChecked(true);
                Option21_Click();
            } else {
                Option20->setChecked(true);
                Option20_Click();
            }
        }
        // This must follow the state handlers, since Option20_Click clears text6. A date stored
        // with an open work is shown in the disabled field but ignored by Campi.
        if (text6)
            text6->ImpostaTesto(c.data_effettuato);
    }
    text2->setText(c.descrizione);
    text5->setText(c.note);
    // Setting the text instead of the index also shows a supplier that is not in the list of the
    // period.
    Combo1->setEditText(c.fornitore);
    const int condominio = Combo2->findText(c.condominio, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (condominio >= 0)
        Combo2->setCurrentIndex(condominio);
    return true;
}

// Controlli comes before Campi because it may put today's date into text1. An empty key from the
// write means failure, and returning without accept keeps the window and its fields.
void FinestraIntervento::Registra_nuovo()
{
    if (!Controlli())
        return;
    const QString chiave = Registra_nuovo_intervento(Campi());
    if (chiave.isEmpty())
        return; // told; the fields stay for another try
    // Stored before accept, so that ChiaveScritta already answers when exec returns to the caller.
    chiave_scritta_ = chiave;
    accept();
}

INTER2::INTER2() : FinestraIntervento("INTER2", QStringLiteral("Nuovo intervento"), false)
{
    text1->MascheraEntrando(true);
    connect(command1, &QPushButton::clicked, this, &INTER2::command1_Click);
}

// Supplies only the name and the captions; INTER1::Command5_Click reads the date through Data()
// and does the closing.
INTER3::INTER3()
    : DialogoDataAgenda("INTER3", QStringLiteral("Chiusura intervento"), QStringLiteral("Data effettuato:"), nullptr)
{
}

INTER4::INTER4(const QString& chiave)
    : FinestraIntervento("INTER4", QStringLiteral("Variazione intervento"), true), chiave_(chiave)
{
    connect(command1, &QPushButton::clicked, this, &INTER4::command1_Click);
    Mostra(chiave_, true);
}

// Errore keeps the window open. Scritto records the key and closes, while any other outcome closes
// with chiave_scritta_ still empty, so ChiaveScritta tells whether something was written.
void INTER4::command1_Click()
{
    if (!Controlli())
        return;
    const EsitoScritturaAgenda esito = Varia_intervento(chiave_, Campi());
    if (esito == EsitoScritturaAgenda::Errore)
        return; // told; the fields stay for another try
    if (esito == EsitoScritturaAgenda::Scritto)
        chiave_scritta_ = chiave_;
    accept();
}

// The source key is used only to fill the fields and is not kept, so "&Registra" goes through
// Registra_nuovo and creates a separate work. If the planned date is left blank, Controlli sets it
// to today's.
INTER5::INTER5(const QString& chiave) : FinestraIntervento("INTER5", QStringLiteral("Copia intervento"), false)
{
    text1->MascheraEntrando(true);
    connect(command1, &QPushButton::clicked, this, &INTER5::command1_Click);
    Mostra(chiave, false);
}

} // namespace zp
