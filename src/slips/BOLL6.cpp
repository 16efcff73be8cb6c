/*
 * Fills a print form with the data of one chosen person and prints it, or saves it as PDF with an
 * optional email. Command1_Click turns the chosen name into a code, collects the options through
 * Scelta and passes both to Stampa_modulo_persona. The email box depends on the PDF box, and
 * Check97_Click keeps the two in step.
 */
#include "slips/BOLL6.h"

#include "dues/ComuniIncassi.h"
#include "shell/MenuPopup.h"
#include "slips/ModuliPersone.h"
#include "storage/Date.h"
#include "storage/QRB1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace zp {

BOLL6::BOLL6() : FinestraTesoreria("BOLL6", QStringLiteral("Stampa moduli vari"))
{
    auto etichetta = [this](const QString& testo) { return new QLabel(testo, this); };
    combo1_ = NuovaListaScelta("combo1", this, Digitazione::Semplice);
    combo100_ = NuovaListaCodici(this);
    combo100_->setObjectName(QStringLiteral("combo100"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    text6_ = NuovoCampoData("Text6", this);
    text6_->MascheraEntrando(false);
    text6_->OggiUscendo(false);
    check97_ = new QCheckBox(QStringLiteral("Crea PDF (solo moduli tipo 2)"), this);
    check97_->setObjectName(QStringLiteral("Check97"));
    check3_ = new QCheckBox(QStringLiteral("Invia per email"), this);
    check3_->setObjectName(QStringLiteral("Check3"));
    // Starts disabled because the PDF box starts unticked; Check97_Click enables it.
    check3_->setEnabled(false);
    command1_ = NuovoPulsante("Command1", QStringLiteral("&Stampa"), this);
    command2_ = PulsanteAnnulla();

    auto* g = new QGridLayout(this);
    g->addWidget(etichetta(QStringLiteral("Nominativo")), 0, 0);
    g->addWidget(combo1_, 0, 1, 1, 3);
    // The form, copies and date rows start at grid row 1; the check boxes follow at row 3, so a
    // row added there would mean moving them.
    Righe_modulo_copie_data(this, g, 1, combo2_, combo3_, text6_);
    g->addWidget(check97_, 3, 0, 1, 2);
    g->addWidget(check3_, 3, 2, 1, 2);
    g->addLayout(RigaPulsanti({command1_, command2_}), 4, 0, 1, 4);
    g->setColumnStretch(1, 1);

    connect(check97_, &QCheckBox::clicked, this, &BOLL6::Check97_Click);
    connect(command1_, &QPushButton::clicked, this, &BOLL6::Command1_Click);
    connect(text6_, &CampoData::uscito, this, &BOLL6::Text6_LostFocus);

    text6_->ImpostaTesto(data_oggi);
    Riempi_moduli_e_copie(combo2_, combo3_);
    RiempiListaNominativi(combo1_, combo100_);
    AbilitaMenuTesto(text6_);
}

QString BOLL6::Codice_scelto() const
{
    return Codice_nominativo_scelto(combo1_, combo100_);
}

// The email choice is passed with the common fields, and the PDF choice is added afterwards.
SceltaModuliPersone BOLL6::Scelta() const
{
    SceltaModuliPersone s = Scelta_modulo_copie_data(combo2_, combo3_, text6_, check3_->isChecked());
    s.pdf = check97_->isChecked();
    return s;
}

// Keeps the rule that email is ticked only together with PDF: unticking PDF also clears the email
// box, since a disabled box would otherwise keep its tick and Scelta would still report it.
void BOLL6::Check97_Click()
{
    const bool pdf = check97_->isChecked();
    check3_->setEnabled(pdf);
    if (!pdf)
        check3_->setChecked(false);
}

void BOLL6::Command1_Click()
{
    const QString codice = Codice_scelto();
    // With no name of the list chosen there is no code, and nothing is printed or reported.
    if (codice.isEmpty())
        return;
    Stampa_modulo_persona(codice, Scelta());
    // After a form that is not visual the focus returns to the names, ready for another person;
    // this does not depend on how the printing ended.
    if (!Voce_modulo_visuale(combo2_->currentText()))
        combo1_->setFocus();
}

void BOLL6::Text6_LostFocus()
{
    Data_emissione_lasciata(text6_);
}

} // namespace zp
