/*
 * Builds a form of two tabs, one for the message and one for the recipients, and hands its
 * contents to Invia_email, which does the reading of people and the sending. The form keeps no
 * copy of what is typed: the fields are read when "Invia" is pressed. Choosing an attachment just
 * writes a path into its field.
 */
#include "documents/POSTA1.h"

#include "condominium/Tabelle.h"
#include "documents/DocumentoZwd.h"
#include "documents/Lettere.h"
#include "units/SelezioneDestinatari.h"
#include "shell/MenuPopup.h"
#include "storage/Sfondo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zp {

POSTA1::POSTA1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("POSTA1"));
    setWindowTitle(QStringLiteral("Invio Email"));
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("TabPro1"));

    // Made without a parent: addTab below gives the page to the tab widget, which then owns it
    // together with its fields.
    auto* testo = new QWidget;
    text9_ = new QLineEdit(testo);
    text9_->setObjectName(QStringLiteral("text9"));
    textBox1_ = new TestoRicco(testo);
    textBox1_->setObjectName(QStringLiteral("TextBox1"));
    // The body is sent as plain text, so formatting is refused on pasting and the user sees what
    // will leave.
    textBox1_->setAcceptRichText(false);
    check1_ = new QCheckBox(QStringLiteral("Allegato:"), testo);
    check1_->setObjectName(QStringLiteral("Check1"));
    text10_ = new QLineEdit(testo);
    text10_->setObjectName(QStringLiteral("text10"));
    sfoglia_ = new QPushButton(QStringLiteral("..."), testo);
    sfoglia_->setObjectName(QStringLiteral("command6"));
    check9_ = new QCheckBox(QStringLiteral("Un'email alla volta"), testo);
    check9_->setObjectName(QStringLiteral("Check9"));
    auto* lt = new QGridLayout(testo);
    lt->addWidget(new QLabel(QStringLiteral("Oggetto email"), testo), 0, 0);
    lt->addWidget(text9_, 0, 1, 1, 2);
    lt->addWidget(new QLabel(QStringLiteral("Testo email"), testo), 1, 0, 1, 3);
    lt->addWidget(textBox1_, 2, 0, 1, 3);
    lt->addWidget(check1_, 3, 0);
    lt->addWidget(text10_, 3, 1);
    lt->addWidget(sfoglia_, 3, 2);
    lt->addWidget(check9_, 4, 0, 1, 3);
    lt->setRowStretch(2, 1);
    tab_->addTab(testo, QStringLiteral("Testo"));

    // The selection panel is shared between windows; these names are given to two of its controls
    // here and must be set before it is constructed.
    NomiSelezione nomi;
    nomi.comproprietari = "Check2";
    nomi.intestazione = "Label3";
    selezione_ = new SelezioneDestinatari(nomi);
    tab_->addTab(selezione_, QStringLiteral("Nominativi"));

    invia_ = new QPushButton(QStringLiteral("Invia"), this);
    invia_->setObjectName(QStringLiteral("command1"));
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(invia_);
    pulsanti->addStretch();
    pulsanti->addWidget(annulla_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab_, 1);
    l->addLayout(pulsanti);

    connect(sfoglia_, &QPushButton::clicked, this, &POSTA1::Scegli_allegato);
    connect(invia_, &QPushButton::clicked, this, &POSTA1::Invia);
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);

    resize(Pixel(this, 11000), Pixel(this, 7000));
    ApplicaSfondo(this, tab_);
    Prepara_finestra(this);
    // The panel is complete by now; its heading is refreshed and the starting choice set, so the
    // window opens with a list already chosen.
    selezione_->Aggiorna_intestazione();
    selezione_->Scegli(SceltaDestinatari::Entrambi);
    AbilitaMenuTesto(text9_);
    AbilitaMenuTesto(textBox1_);
}

void POSTA1::Scegli_allegato()
{
    DialogoFile d;
    d.titolo = QStringLiteral("Inserisci allegato");
    d.filtro = QStringLiteral("*.*|*.*");
    d.indice_filtro = 1;
    d.flag = 4; // the read-only box hidden
    // The result is written without a test, so a cancelled dialog, which gives no path, also
    // clears an attachment chosen earlier.
    text10_->setText(Scegli_file(d));
}

void POSTA1::Invia()
{
    // The codes are gathered once, before the run starts. The call returns when the run is over,
    // and the window stays open with its fields unchanged, ready for another sending.
    Invia_email(selezione_->Codici(), text9_->text(), textBox1_->toPlainText(), text10_->text(),
                check9_->isChecked());
}

} // namespace zp
