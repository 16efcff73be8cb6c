/*
 * Prints a form for several people at once, or sends it to them by email. The embedded
 * SelezioneDestinatari holds the lists of people and supplies the codes of those selected; Scelta
 * adds the form, copies, date, pause and email settings, and Command1_Click passes both to
 * Stampa_moduli_elenco. The window keeps no copy of the selection, so the codes are those selected
 * at the moment of printing.
 */
#include "slips/BOLL7.h"

#include "shell/MenuPopup.h"
#include "slips/ModuliPersone.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "units/SelezioneDestinatari.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>
#include <initializer_list>

namespace zp {

BOLL7::BOLL7() : FinestraTesoreria("BOLL7", QStringLiteral("Stampa moduli vari"))
{
    auto etichetta = [this](const QString& testo) { return new QLabel(testo, this); };
    auto casella = [this](const char* nome, const QString& testo) {
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    NomiSelezione nomi;
    // The co-owners box inside the selection is named Check2, distinct from this window's own
    // Check1, Check3 and Check9.
    nomi.comproprietari = "Check2";
    selezione_ = new SelezioneDestinatari(nomi, this, SceltaRighe::SelezioneMultipla);
    // The two person lists in Courier New of 9.75 points, and their column
    // heading with them, so that its columns stay over theirs.
    for (QWidget* w : std::initializer_list<QWidget*>{selezione_->List1(), selezione_->List2(),
                                                      selezione_->Intestazione()}) {
        QFont carattere = w->font();
        carattere.setPointSizeF(9.75);
        w->setFont(carattere);
    }
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    text6_ = NuovoCampoData("Text6", this);
    text6_->MascheraEntrando(false);
    text6_->OggiUscendo(false);
    check1_ = casella("Check1", QStringLiteral("Pausa fra bollettini "));
    check3_ = casella("Check3", QStringLiteral("Invia per email (solo moduli tipo 2)"));
    check9_ = casella("Check9", QStringLiteral("Un'email alla volta"));
    text9_ = new QLineEdit(this);
    text9_->setObjectName(QStringLiteral("text9"));
    textBox1_ = new TestoRicco(this);
    textBox1_->setObjectName(QStringLiteral("TextBox1"));
    // Formatting is dropped when text is pasted, so what the user sees matches the plain text that
    // Scelta reads from here.
    textBox1_->setAcceptRichText(false);
    textBox1_->setMaximumHeight(90);
    command1_ = NuovoPulsante("Command1", QStringLiteral("&Stampa"), this);
    command2_ = PulsanteAnnulla();

    auto* g = new QGridLayout(this);
    g->addWidget(selezione_, 0, 0, 1, 4);
    // Occupies the grid from row 1; the widgets placed directly below resume at row 3.
    Righe_modulo_copie_data(this, g, 1, combo2_, combo3_, text6_);
    g->addWidget(check1_, 3, 0);
    g->addWidget(check3_, 3, 1);
    g->addWidget(check9_, 3, 2);
    g->addWidget(etichetta(QStringLiteral("Oggetto email")), 4, 0);
    g->addWidget(text9_, 4, 1, 1, 3);
    g->addWidget(etichetta(QStringLiteral("Testo email")), 5, 0);
    g->addWidget(textBox1_, 5, 1, 1, 3);
    g->addLayout(RigaPulsanti({command1_, command2_}), 6, 0, 1, 4);
    // Extra height goes to the lists of people in row 0, while the rows of fields keep their size.
    g->setRowStretch(0, 1);
    g->setColumnStretch(1, 1);

    connect(command1_, &QPushButton::clicked, this, &BOLL7::Command1_Click);
    connect(text6_, &CampoData::uscito, this, &BOLL7::Text6_LostFocus);

    text6_->ImpostaTesto(data_oggi);
    Riempi_moduli_e_copie(combo2_, combo3_);
    selezione_->Aggiorna_intestazione();
    // The window opens with both kinds of recipient chosen, after the heading has been brought up
    // to date.
    selezione_->Scegli(SceltaDestinatari::Entrambi);
    AbilitaMenuTesto(text6_);
    AbilitaMenuTesto(text9_);
    AbilitaMenuTesto(textBox1_);
}

// The subject, the text and the one-at-a-time choice are filled in even when email is not ticked.
// Unlike the window for one person, no PDF choice is set here and the email box is not tied to
// another box.
SceltaModuliPersone BOLL7::Scelta() const
{
    SceltaModuliPersone s = Scelta_modulo_copie_data(combo2_, combo3_, text6_, check3_->isChecked());
    s.pausa = check1_->isChecked();
    s.una_alla_volta = check9_->isChecked();
    s.oggetto = text9_->text();
    s.testo = textBox1_->toPlainText();
    return s;
}

QStringList BOLL7::Codici() const
{
    return selezione_->Codici();
}

// The list of codes is passed on even when it is empty; this method makes no check of its own.
void BOLL7::Command1_Click()
{
    Stampa_moduli_elenco(Codici(), Scelta());
    // The focus moves to the closing button only after a run without email on a form that is not
    // visual; in the other cases it is left where it is.
    if (!check3_->isChecked() && !Voce_modulo_visuale(combo2_->currentText()))
        command2_->setFocus();
}

void BOLL7::Text6_LostFocus()
{
    Data_emissione_lasciata(text6_);
}

} // namespace zp
