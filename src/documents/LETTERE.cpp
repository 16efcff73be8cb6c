/*
 * Shows the window where a letter is written, its recipients are chosen and its heading is edited,
 * then hands everything over to be printed, previewed or sent by e-mail. The widgets hold the only
 * state: Lettera gathers them into a DatiLettera at the moment of each action, so unsaved edits
 * are included. Loading and saving go by the letter's name and concern the letter text alone, not
 * the heading, the subject or the e-mail text. The constructor wires the signals before it fills
 * the fields, and leaves the name empty so that no letter is selected at opening.
 */
#include "documents/LETTERE.h"

#include "condominium/Tabelle.h"
#include "platform/widgets/UscitaCampo.h"
#include "units/SelezioneDestinatari.h"
#include "shell/Dimensioni.h"
#include "shell/MenuPopup.h"
#include "storage/Messaggio.h"
#include "storage/Sfondo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zp {

LETTERE::LETTERE(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LETTERE"));
    setWindowTitle(QStringLiteral("Lettere convocazione/varie"));
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    const QFont arial(QStringLiteral("Arial"));

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("TabPro1"));

    // "Testo"
    auto* testo = new QWidget;
    combo5_ = new QComboBox(testo);
    combo5_->setObjectName(QStringLiteral("Combo5"));
    combo5_->setEditable(true);
    combo5_->setFont(fisso);
    // Pressing Enter on a typed name must not add it to the list, which holds the names given by
    // Elenco_lettere.
    combo5_->setInsertPolicy(QComboBox::NoInsert);
    textBox2_ = new TestoRicco(testo);
    textBox2_->setObjectName(QStringLiteral("TextBox2"));
    // Formatting is dropped on paste, in keeping with the plain text that Lettera and
    // Registra_testo read from this box.
    textBox2_->setAcceptRichText(false);
    textBox2_->setFont(arial);
    check3_ = new QCheckBox(QStringLiteral("Invia per email"), testo);
    check3_->setObjectName(QStringLiteral("Check3"));
    check9_ = new QCheckBox(QStringLiteral("Un'email alla volta"), testo);
    check9_->setObjectName(QStringLiteral("Check9"));
    text9_ = new QLineEdit(testo);
    text9_->setObjectName(QStringLiteral("text9"));
    textBox1_ = new TestoRicco(testo);
    textBox1_->setObjectName(QStringLiteral("TextBox1"));
    textBox1_->setAcceptRichText(false);
    anteprima_ = new QPushButton(QStringLiteral("Anteprima stampa"), testo);
    anteprima_->setObjectName(QStringLiteral("XPButton201"));
    auto* lt = new QGridLayout(testo);
    lt->addWidget(new QLabel(QStringLiteral("Nome lettera"), testo), 0, 0);
    lt->addWidget(combo5_, 0, 1);
    lt->addWidget(anteprima_, 0, 2);
    lt->addWidget(new QLabel(QStringLiteral("Testo lettera"), testo), 1, 0, 1, 3);
    lt->addWidget(textBox2_, 2, 0, 1, 3);
    auto* spunte = new QHBoxLayout;
    spunte->addWidget(check3_);
    spunte->addWidget(check9_);
    spunte->addStretch();
    lt->addLayout(spunte, 3, 0, 1, 3);
    lt->addWidget(new QLabel(QStringLiteral("Oggetto email"), testo), 4, 0);
    lt->addWidget(text9_, 4, 1, 1, 2);
    lt->addWidget(new QLabel(QStringLiteral("Testo email"), testo), 5, 0, 1, 3);
    lt->addWidget(textBox1_, 6, 0, 1, 3);
    // Of every four parts of spare height, three go to the letter text and one to the e-mail text.
    lt->setRowStretch(2, 3);
    lt->setRowStretch(6, 1);
    tab_->addTab(testo, QStringLiteral("Testo"));

    // "Nominativi"
    NomiSelezione nomi;
    nomi.comproprietari = "Check2";
    nomi.intestazione = "Label3";
    selezione_ = new SelezioneDestinatari(nomi);
    tab_->addTab(selezione_, QStringLiteral("Nominativi"));

    // "Intestazione"
    auto* intestazione = new QWidget;
    auto* li = new QFormLayout(intestazione);
    for (int i = 0; i < 10; ++i) {
        auto* campo = new QLineEdit(intestazione);
        campo->setObjectName(QStringLiteral("Testo(%1)").arg(i + 1));
        campo->setFont(fisso);
        // The position in testo_ is the heading line's index: field "Testo(1)" is element 0, and
        // both the filling below and Lettera rely on this order.
        testo_[static_cast<size_t>(i)] = campo;
        li->addRow(campo);
    }
    text1_ = new QLineEdit(QStringLiteral("Spett."), intestazione);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setFont(arial);
    li->addRow(QStringLiteral("Intestazione indirizzo"), text1_);
    tab_->addTab(intestazione, QStringLiteral("Intestazione"));

    stampa_ = new QPushButton(QStringLiteral("Stampa/Invia"), this);
    stampa_->setObjectName(QStringLiteral("command1"));
    registra_ = new QPushButton(QStringLiteral("Registra testo"), this);
    registra_->setObjectName(QStringLiteral("Command21"));
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(stampa_);
    pulsanti->addWidget(registra_);
    pulsanti->addStretch();
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab_, 1);
    l->addLayout(pulsanti);

    connect(stampa_, &QPushButton::clicked, this, &LETTERE::Stampa_invia);
    connect(anteprima_, &QPushButton::clicked, this, &LETTERE::Anteprima);
    connect(registra_, &QPushButton::clicked, this, &LETTERE::Registra_testo);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    // Leaving the name with another name than it had loads that letter,
    // once, whether the name was typed or chosen from the list; passing
    // through it, or turning back to its page, keeps the text typed.
    SuUscitaCambiata(combo5_, this, [this] { Carica_testo(); });

    resize(Pixel(this, 11500), Pixel(this, 7800));
    ApplicaSfondo(this, tab_);
    ApplicaSfondo(this);
    // Centred across, at the top of the main window's work area.
    Colloca_all_apertura(this, -1, 0);
    combo5_->addItems(Elenco_lettere());
    // Adding items to an empty combo box selects the first one, so the selection and the edit text
    // are cleared to open without a name.
    combo5_->setCurrentIndex(-1);
    combo5_->setEditText(QString());
    selezione_->Aggiorna_intestazione();
    selezione_->Scegli(SceltaDestinatari::Entrambi);
    // The heading starts from the current records; edits to it go into the letter but are not
    // written back by this window.
    const std::array<QString, 10> righe = Intestazione_lettera(rec_param, rec_condo);
    for (size_t i = 0; i < righe.size(); ++i)
        testo_[i]->setText(righe[i]);
    for (QLineEdit* campo : testo_)
        AbilitaMenuTesto(campo);
    AbilitaMenuTesto(text1_);
    AbilitaMenuTesto(text9_);
    AbilitaMenuTesto(textBox1_);
}

// Takes a snapshot of the fields. The e-mail fields are filled in even for a printed letter; the
// choice between printing and sending is not part of it and stays with Stampa_invia.
DatiLettera LETTERE::Lettera() const
{
    DatiLettera d;
    for (size_t i = 0; i < testo_.size(); ++i)
        d.intestazione[i] = testo_[i]->text();
    d.intestazione_indirizzo = text1_->text();
    d.testo = textBox2_->toPlainText();
    d.oggetto = text9_->text();
    d.testo_email = textBox1_->toPlainText();
    d.una_alla_volta = check9_->isChecked();
    return d;
}

void LETTERE::Carica_testo()
{
    const QString nome = combo5_->currentText();
    // Clearing the name loads nothing and leaves the text as it is.
    if (nome.isEmpty())
        return;
    QString errore;
    GiudizioTesto giudizio;
    // No value means there is nothing to show. An error text then tells why; when that is empty
    // too, the method ends without a message, and the text already in the box is kept.
    const std::optional<QString> testo = Carica_lettera(nome, &errore, &giudizio);
    // A text the box could not lay out at a user's pace is told, and the
    // letter typed stays.
    if (testo)
        textBox2_->Mostra_testo(*testo, GenereTesto::Semplice, &giudizio);
    // Tested after both calls because each is given the same verdict. A refusal takes precedence
    // over a read error, so at most one message appears.
    if (!giudizio.Accettato())
        Messaggio(Rifiuto_lettera(nome, Percorso_lettera(nome), giudizio, textBox2_->impaginatore), 48, QString());
    else if (!testo && !errore.isEmpty())
        Messaggio(errore, 48, QString());
}

void LETTERE::Registra_testo()
{
    const QString nome = combo5_->currentText();
    // A name of blanks only names no letter.
    if (nome.trimmed().isEmpty()) {
        Messaggio(QStringLiteral("Non è stato inserito il nome della lettera"), 48, QString());
        return;
    }
    // The name becomes part of a file path, so this test must come before Percorso_lettera is
    // used.
    if (!Nome_lettera_valido(nome)) {
        Beep();
        Messaggio(QStringLiteral("Il nome della lettera non può contenere i caratteri \\ / : * ? \" < > |"), 48,
                  QString());
        return;
    }
    const QString percorso = Percorso_lettera(nome);
    // The question is asked only when the file exists, and any answer other than 6 leaves it
    // untouched.
    if (QFileInfo::exists(percorso)
        && Messaggio(QStringLiteral("Il nome del file risulta già registrato. Sovrascrivere?"), 292, QString()) != 6)
        return;
    QString errore;
    // A failed save is reported while the text stays in the box, so the user can try again; a
    // successful one shows no message.
    if (!Salva_lettera(percorso, textBox2_->toPlainText(), &errore))
        Messaggio(errore, 48, QString());
}

void LETTERE::Stampa_invia()
{
    // The codes are passed on as selected, even when there are none; this method does not check
    // for an empty choice.
    const QStringList codici = selezione_->Codici();
    if (check3_->isChecked())
        Invia_lettere_pdf(codici, Lettera());
    else
        Stampa_lettere(codici, Lettera());
}

void LETTERE::Anteprima()
{
    // The preview takes no recipient codes, so it can be opened before anyone is selected.
    Anteprima_lettera(Lettera());
}

} // namespace zp
