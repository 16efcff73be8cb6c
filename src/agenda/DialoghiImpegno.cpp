/*
 * Runs the dialogs that enter, change and close a commitment. FinestraImpegno builds the common
 * form: Mostra puts a CampiImpegno into the controls, Campi collects one from them, and Controlli
 * decides whether the form may be confirmed. IMP2 hands a new commitment to a function given by
 * its caller, while IMP4 loads an existing one by key and rewrites it. Both call Controlli before
 * they collect the fields to be stored, since it may fill in the deadline. IMP3 only asks for a
 * closing date, through the shared date dialog.
 */
#include "agenda/DialoghiImpegno.h"

#include "platform/Controlli.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "units/Nominativi.h"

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

QLabel* Etichetta_impegno(const QString& testo, QWidget* finestra)
{
    return new QLabel(testo, finestra);
}

void Sfondo_altro_impegno(QLineEdit* campo, const QColor& colore)
{
    // Changes a copy of the field's palette in one role, so its other colours stay as they were.
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, colore);
    campo->setPalette(p);
}

// The whole text of a single-option group in one row.
QHBoxLayout* Riga_opzioni_impegno(std::initializer_list<QRadioButton*> opzioni, QWidget* finestra)
{
    // All the options have the same window as parent, and Qt would treat them as one exclusive
    // set. A group for each row lets a priority, a requester and a reference be checked at the
    // same time.
    auto* gruppo = new QButtonGroup(finestra);
    auto* riga = new QHBoxLayout;
    for (QRadioButton* o : opzioni) {
        gruppo->addButton(o);
        riga->addWidget(o);
    }
    riga->addStretch(1);
    return riga;
}

} // namespace

// With `con_stato` the form also gets the state options and the closing date. Without it those
// controls are not created, which is why Campi, Controlli and Mostra test their pointers before
// use.
FinestraImpegno::FinestraImpegno(const char* nome, const QString& titolo, bool con_stato)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titolo);
    setModal(true);

    text1 = Campo_data_agenda("text1", true, this);
    text2 = NuovoCampoTesto("text2", 100, this);
    Option1 = NuovaOpzione("Option1", QStringLiteral("Alta"), this);
    Option2 = NuovaOpzione("Option2", QStringLiteral("Media"), this);
    Option3 = NuovaOpzione("Option3", QStringLiteral("Bassa"), this);
    Text3 = Campo_data_agenda("Text3", false, this);
    Option5 = NuovaOpzione("Option5", QStringLiteral("Amministratore"), this);
    Option6 = NuovaOpzione("Option6", QStringLiteral("Condomino"), this);
    Option7 = NuovaOpzione("Option7", QStringLiteral("Altro"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(260);
    Text4 = NuovoCampoTesto("Text4", 21, this);
    text5 = NuovoCampoTesto("text5", 100, this);
    Option10 = NuovaOpzione("Option10", QStringLiteral("Riferimento condominio attuale"), this);
    Option11 = NuovaOpzione("Option11", QStringLiteral("Nessun riferimento"), this);
    command1 = Pulsante_agenda("command1", QStringLiteral("&Registra"), this);
    Command2 = Pulsante_agenda("Command2", QStringLiteral("&Annulla"), this);
    text2->setMinimumWidth(420);
    text5->setMinimumWidth(420);

    auto* g = new QGridLayout(this);
    // Each label is placed at row r and its field at r++, so the pair shares a row and the counter
    // moves on once per pair. Nine rows are filled here (0 to 8); the buttons then land in row 9,
    // or in row 10 when the state row is present.
    int r = 0;
    g->addWidget(Etichetta_impegno(QStringLiteral("Data termine:"), this), r, 0);
    g->addWidget(text1, r++, 1, Qt::AlignLeft);
    g->addWidget(Etichetta_impegno(QStringLiteral("Descrizione:"), this), r, 0);
    g->addWidget(text2, r++, 1);
    g->addWidget(Etichetta_impegno(QStringLiteral("Priorità:"), this), r, 0);
    g->addLayout(Riga_opzioni_impegno({Option1, Option2, Option3}, this), r++, 1);
    g->addWidget(Etichetta_impegno(QStringLiteral("Data richiesta:"), this), r, 0);
    g->addWidget(Text3, r++, 1, Qt::AlignLeft);
    g->addWidget(Etichetta_impegno(QStringLiteral("Richiedente:"), this), r, 0);
    g->addLayout(Riga_opzioni_impegno({Option5, Option6, Option7}, this), r++, 1);
    g->addWidget(Etichetta_impegno(QStringLiteral("Nominativo"), this), r, 0);
    g->addWidget(Combo1, r++, 1, Qt::AlignLeft);
    g->addWidget(Etichetta_impegno(QStringLiteral("Altro"), this), r, 0);
    g->addWidget(Text4, r++, 1, Qt::AlignLeft);
    g->addWidget(Etichetta_impegno(QStringLiteral("Note:"), this), r, 0);
    g->addWidget(text5, r++, 1);
    g->addWidget(Etichetta_impegno(QStringLiteral("Rif. condominio:"), this), r, 0);
    g->addLayout(Riga_opzioni_impegno({Option10, Option11}, this), r++, 1);
    if (con_stato) {
        Option20 = NuovaOpzione("Option20", QStringLiteral("Aperto"), this);
        Option21 = NuovaOpzione("Option21", QStringLiteral("Chiuso"), this);
        text6 = Campo_data_agenda("text6", true, this);
        g->addWidget(Etichetta_impegno(QStringLiteral("Stato:"), this), r, 0);
        QHBoxLayout* stato = Riga_opzioni_impegno({Option20, Option21}, this);
        // Positions 0 and 1 hold the two options and 2 the stretch. Inserting at 2 and then at 3
        // puts the label and the date right after "Chiuso" and pushes the stretch to the end.
        stato->insertWidget(2, Etichetta_impegno(QStringLiteral("Data chiusura:"), this));
        stato->insertWidget(3, text6);
        g->addLayout(stato, r++, 1);
        connect(Option20, &QRadioButton::clicked, this, &FinestraImpegno::Option20_Click);
        connect(Option21, &QRadioButton::clicked, this, &FinestraImpegno::Option21_Click);
        Option20->setChecked(true);
        // setChecked() does not emit clicked(), so the slot is called directly to disable and
        // empty the closing date.
        Option20_Click();
        // Tab goes through the commitment's fields, "&Registra" and
        // "&Annulla", then the state and its closing date, as the controls
        // are listed, though the state stands above the buttons.
        OrdineProprio(this);
    }
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    g->addLayout(pulsanti, r, 0, 1, 2);

    connect(Option5, &QRadioButton::clicked, this, &FinestraImpegno::Option5_Click);
    connect(Option6, &QRadioButton::clicked, this, &FinestraImpegno::Option6_Click);
    connect(Option7, &QRadioButton::clicked, this, &FinestraImpegno::Option7_Click);

    // Filling an empty combo makes Qt select its first name. Option5_Click below must therefore
    // come later, as it removes that selection.
    Combo1->addItems(Elenco_nominativi());
    Option2->setChecked(true);
    Text3->ImpostaTesto(data_oggi);
    Option5->setChecked(true);
    Option5_Click();
    Option10->setChecked(true);
    // The window is not shown yet; Qt remembers the request and gives the deadline the focus when
    // the window becomes active.
    text1->setFocus();

    AbilitaMenuTestoCampi(this, {"text1", "text2", "Text3", "Text4", "text5"});
    AbilitaVirgolaTastierino(this);
    SegnaAnnulla(Command2);
    Posiziona_finestra_agenda(this, true);
}

// The administrator needs no further name, so both the list and the free text are emptied as well
// as disabled; Campi reads them whatever option is checked.
void FinestraImpegno::Option5_Click()
{
    Combo1->setEnabled(false);
    Combo1->setCurrentIndex(-1);
    Text4->setEnabled(false);
    Text4->clear();
    Sfondo_altro_impegno(Text4, QColor(245, 244, 234));
}

// The list keeps its current choice: coming from another option it has none, because both other
// slots reset it to -1.
void FinestraImpegno::Option6_Click()
{
    Combo1->setEnabled(true);
    Text4->setEnabled(false);
    Text4->clear();
    Sfondo_altro_impegno(Text4, QColor(245, 244, 234));
}

// Text4 is not emptied here, since the other two slots already do so when they disable it. The
// white background marks it as open for typing.
void FinestraImpegno::Option7_Click()
{
    Combo1->setEnabled(false);
    Combo1->setCurrentIndex(-1);
    Text4->setEnabled(true);
    Sfondo_altro_impegno(Text4, QColor(255, 255, 255));
}

void FinestraImpegno::Option20_Click()
{
    text6->setEnabled(false);
    text6->clear();
}

void FinestraImpegno::Option21_Click()
{
    // Only opens the field. After "Aperto" it is empty, and leaving it untyped fills in today's
    // date.
    text6->setEnabled(true);
}

CampiImpegno FinestraImpegno::Campi() const
{
    CampiImpegno c;
    c.data_termine = text1->Testo();
    c.descrizione = text2->text();
    // "Media" is the fallback when neither of the other two is checked, just as "Amministratore"
    // is for the requester below.
    c.priorita = Option1->isChecked() ? PrioritaImpegno_Alta
               : Option3->isChecked() ? PrioritaImpegno_Bassa
                                      : PrioritaImpegno_Media;
    c.data_richiesta = Text3->Testo();
    c.tipo_richiedente = Option6->isChecked() ? TipoRichiedente_Condomino
                       : Option7->isChecked() ? TipoRichiedente_Altro
                                              : TipoRichiedente_Amministratore;
    // With no name selected (index -1) this is an empty text.
    c.richiedente = Combo1->currentText();
    c.richiedente_altro = Text4->text();
    c.note = text5->text();
    c.riferimento = Option11->isChecked() ? RiferimentoImpegno_Nessuno : RiferimentoImpegno_CondominioAttuale;
    // For an open commitment, or a form without state, both state and closing date keep the
    // defaults of CampiImpegno.
    if (Option21 && Option21->isChecked()) {
        c.stato = StatoImpegno_Chiuso;
        c.data_chiusura = text6->Testo();
    }
    return c;
}

bool FinestraImpegno::Controlli()
{
    // A deadline never entered is today's, as when the field is left.
    if (DataNonInserita(text1->Testo()))
        text1->ImpostaTesto(data_oggi);
    // The content of the form is judged first and the single dates only if it passes, so one
    // attempt shows one kind of message.
    const ControlloImpegno esito = Controlla_impegno(Campi());
    if (esito == ControlloImpegno::Valido) {
        // Dates are checked when their field is left; one confirmed without
        // leaving its field is checked here, so that no mask is stored.
        for (CampoData* campo : {text1, Text3, text6}) {
            // The closing date may not exist (new commitment) or may be disabled ("Aperto"); in
            // both cases there is nothing to check.
            if (campo == nullptr || !campo->isEnabled())
                continue;
            QString copia = campo->Testo();
            if (!Controllo_data(copia)) {
                campo->setFocus();
                return false;
            }
        }
        return true;
    }
    Beep();
    Messaggio(Messaggio_controllo_impegno(esito), 48, QString());
    // Moves the focus to the field to be corrected; for a result not listed here it stays where it
    // is.
    if (esito == ControlloImpegno::Descrizione)
        text2->setFocus();
    else if (esito == ControlloImpegno::Richiedente)
        Text4->setFocus();
    else if (esito == ControlloImpegno::DataChiusura)
        text6->setFocus();
    return false;
}

// Order matters: the option slots empty or reset the fields that depend on them, so those fields
// are filled after the slots have run.
void FinestraImpegno::Mostra(const CampiImpegno& c)
{
    text1->ImpostaTesto(c.data_termine);
    text2->setText(c.descrizione);
    Text3->ImpostaTesto(c.data_richiesta);
    text5->setText(c.note);
    (c.priorita == PrioritaImpegno_Alta ? Option1 : c.priorita == PrioritaImpegno_Bassa ? Option3 : Option2)
        ->setChecked(true);
    // Each option set as a click would set it, with its effect on the
    // fields that depend on it.
    if (c.tipo_richiedente == TipoRichiedente_Condomino) {
        Option6->setChecked(true);
        Option6_Click();
    } else if (c.tipo_richiedente == TipoRichiedente_Altro) {
        Option7->setChecked(true);
        Option7_Click();
    } else {
        Option5->setChecked(true);
        Option5_Click();
    }
    // Set after the options, because Option5_Click and Option6_Click clear this text.
    Text4->setText(c.richiedente_altro);
    (c.riferimento == RiferimentoImpegno_Nessuno ? Option11 : Option10)->setChecked(true);
    if (Option20) {
        if (c.stato == StatoImpegno_Chiuso) {
            Option21->setChecked(true);
            Option21_Click();
        } else {
            Option20->setChecked(true);
            Option20_Click();
        }
        // Comes after the state slots for the same reason: Option20_Click clears the closing date.
        text6->ImpostaTesto(c.data_chiusura);
    }
    // Also after the options, two of which reset the list. A name that is not in the list gives -1
    // and leaves nothing selected.
    if (!c.richiedente.isEmpty())
        Combo1->setCurrentIndex(Combo1->findText(c.richiedente, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

IMP2::IMP2(std::function<bool(const CampiImpegno&)> registra)
    : FinestraImpegno("IMP2", QStringLiteral("Nuovo impegno"), false), registra_(std::move(registra))
{
    // Entering the deadline shows the current year's preset.
    text1->MascheraEntrando(true);
    // The base class creates the buttons but leaves them unconnected, so each dialog decides what
    // confirming and cancelling do.
    connect(command1, &QPushButton::clicked, this, &IMP2::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &IMP2::Command2_Click);
}

void IMP2::command1_Click()
{
    if (!Controlli())
        return;
    // Collected once, so that what the function registers and what impegno_ keeps are the same
    // values.
    const CampiImpegno campi = Campi();
    // A false result keeps the dialog open with its fields as typed. With no function given, the
    // commitment is simply handed back through impegno_.
    if (registra_ && !registra_(campi))
        return;
    impegno_ = campi;
    accept();
}

void IMP2::Command2_Click()
{
    // Leaves impegno_ without a value, which tells a cancelled dialog from a confirmed one.
    impegno_.reset();
    reject();
}

IMP3::IMP3()
    : DialogoDataAgenda("IMP3", QStringLiteral("Chiusura impegno"), QStringLiteral("Data chiusura:"), nullptr)
{
}

IMP4::IMP4(const QString& chiave)
    : FinestraImpegno("IMP4", QStringLiteral("Variazione impegno"), true), chiave_(chiave)
{
    connect(command1, &QPushButton::clicked, this, &IMP4::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &IMP4::Command2_Click);
    CampiImpegno campi;
    // With an empty key or a failed load the form keeps the presets made by the base constructor.
    if (!chiave_.isEmpty() && Campi_impegno(chiave_, campi))
        Mostra(campi);
}

void IMP4::command1_Click()
{
    if (!Controlli())
        return;
    // A failed rewrite (told) keeps the dialog open with its fields.
    if (Varia_impegno(chiave_, Campi(), QString::fromStdString(rec_condo.descrizione))
        == EsitoScritturaAgenda::Errore)
        return;
    accept();
}

void IMP4::Command2_Click()
{
    // Nothing has been written up to this point, so closing is enough to drop the changes.
    reject();
}

} // namespace zp
