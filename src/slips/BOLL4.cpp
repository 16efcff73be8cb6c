/*
 * Prints a receipt for a person from data typed by hand, with no due date looked up here. The
 * fields are gathered by Ricevuta into one structure, which Command1_Click hands to
 * Stampa_ricevuta_manuale; the outcome it returns decides whether the window is prepared for
 * another receipt. The visible list of names and the hidden list of codes are filled together and
 * must keep the same order, since the chosen name is turned into a code through both.
 */
#include "slips/BOLL4.h"

#include "dues/ComuniIncassi.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "slips/ModuliPersone.h"
#include "storage/Date.h"
#include "storage/QRB1.h"

#include <QGridLayout>
#include <QLabel>

namespace zp {

BOLL4::BOLL4() : FinestraTesoreria("BOLL4", QStringLiteral("Stampa ricevuta incasso (inserimento dati manuale)"))
{
    auto etichetta = [this](const QString& testo) { return new QLabel(testo, this); };
    combo1_ = NuovaListaScelta("Combo1", this, Digitazione::Semplice);
    combo100_ = NuovaListaCodici(this);
    combo100_->setObjectName(QStringLiteral("Combo100"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    // Qt stops typed or pasted text at 40 characters, so the description that reaches the receipt
    // is never longer than that.
    text1_->setMaxLength(40);
    text2_ = new CampoImporto("Text2", 0, 9999999999.0, this);
    text6_ = NuovoCampoData("Text6", this);
    text6_->MascheraEntrando(false);
    text6_->OggiUscendo(false);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("combo2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    command1_ = NuovoPulsante("Command1", QStringLiteral("&Stampa"), this);
    command2_ = PulsanteAnnulla();

    auto* g = new QGridLayout(this);
    g->addWidget(etichetta(QStringLiteral("Nominativo")), 0, 0);
    g->addWidget(combo1_, 0, 1, 1, 3);
    g->addWidget(etichetta(QStringLiteral("Descrizione")), 1, 0);
    g->addWidget(text1_, 1, 1, 1, 3);
    g->addWidget(etichetta(QStringLiteral("Importo")), 2, 0);
    g->addWidget(text2_, 2, 1);
    g->addWidget(etichetta(QStringLiteral("Data emissione")), 2, 2);
    g->addWidget(text6_, 2, 3);
    g->addWidget(etichetta(QStringLiteral("Modulo di stampa")), 3, 0);
    g->addWidget(combo2_, 3, 1, 1, 3);
    g->addWidget(etichetta(QStringLiteral("Copie")), 4, 0);
    g->addWidget(combo3_, 4, 1);
    g->addLayout(RigaPulsanti({command1_, command2_}), 5, 0, 1, 4);
    g->setColumnStretch(1, 1);

    connect(command1_, &QPushButton::clicked, this, &BOLL4::Command1_Click);
    connect(text6_, &CampoData::uscito, this, &BOLL4::Text6_LostFocus);

    text6_->ImpostaTesto(data_oggi);
    Riempi_moduli_e_copie(combo2_, combo3_);
    RiempiListaNominativi(combo1_, combo100_);
    AbilitaVirgolaTastierino(this);
    AbilitaMenuTesto(text1_);
    AbilitaMenuTesto(text2_);
    AbilitaMenuTesto(text6_);
}

// Takes the fields as they stand, without checking them: an empty description or a zero amount is
// passed on. The form and the number of copies travel as the text shown in their lists, not as
// positions or numbers.
DatiRicevutaManuale BOLL4::Ricevuta() const
{
    DatiRicevutaManuale r;
    r.codice = Codice_nominativo_scelto(combo1_, combo100_);
    r.importo = text2_->valore().toDouble();
    r.descrizione = text1_->text();
    r.data_emissione = text6_->Testo();
    r.modulo = combo2_->currentText();
    r.copie = combo3_->currentText();
    return r;
}

// Any outcome other than Testo ends the method with every field untouched.
void BOLL4::Command1_Click()
{
    // Emptied only after a text-grid receipt that was printed: after a
    // failed print what was typed stays, for the receipt to be printed again.
    if (Stampa_ricevuta_manuale(Ricevuta()) != EsitoRicevutaManuale::Testo)
        return;
    // Ready for the next receipt: person, form, copies and date stay.
    text1_->clear();
    // The amount goes back to 0 with the description, so that the next person does not get the
    // previous receipt's figures by oversight.
    text2_->impostaValore(0);
    combo1_->setFocus();
}

void BOLL4::Text6_LostFocus()
{
    Data_emissione_lasciata(text6_);
}

} // namespace zp
