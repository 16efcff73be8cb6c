/*
 * Builds the window for summary slips and runs its print. The constructor lays out the fields and
 * loads the person codes into a combo box that stays hidden, which serves as the list of persons
 * to go through. The print button first runs the checks; when they pass, it gathers the choices on
 * screen into one structure and hands the print run the person codes together with a function that
 * finds one person's due dates in the period. The postal slip box overrides the form list
 * throughout, both in the checks and in the run.
 */
#include "slips/BOLL8.h"

#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "slips/ModuliPersone.h"
#include "slips/ScadenzePersona.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"
#include "units/EstrattoConto.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <functional>

namespace zp {

// The loop stops at the first read that does not return 0, so the end of the archive and a read
// failure both end the list with the codes gathered so far. The shared status is then set back to
// 0, so the caller cannot tell the two apart.
QStringList Codici_nominativi()
{
    QStringList codici;
    Apri_pp();
    Inizio(arch_pp, 1);
    DatiNominativo p;
    QString codice;
    while (LeggiSuccessivo(arch_pp, 1, p, &codice) == 0)
        codici << codice;
    Chiudi_pp();
    stato_archivi = 0;
    return codici;
}

BOLL8::BOLL8() : FinestraTesoreria("BOLL8", QStringLiteral("Stampa bollettino riepilogativo"))
{
    auto etichetta = [this](const QString& testo) { return new QLabel(testo, this); };
    // The two dates of the instalments show the current year's preset when
    // entered.
    text1_ = NuovoCampoData("Text1", this);
    text1_->MascheraEntrando(true);
    text1_->OggiUscendo(false);
    text2_ = NuovoCampoData("Text2", this);
    text2_->MascheraEntrando(true);
    text2_->OggiUscendo(false);
    text6_ = NuovoCampoData("Text6", this);
    text6_->MascheraEntrando(false);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("combo2"));
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    check1_ = new QCheckBox(QStringLiteral("Pausa fra bollettini "), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check95_ = new QCheckBox(QStringLiteral("Conto corrente postale"), this);
    check95_->setObjectName(QStringLiteral("Check95"));
    combo4_ = new QComboBox(this);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    // Never put in the layout or shown: it only carries the person codes from the constructor to
    // Command1_Click.
    combo4_->hide();
    command1_ = NuovoPulsante("Command1", QStringLiteral("&Stampa"), this);
    command2_ = PulsanteAnnulla();
    label6_ = new QLabel(QStringLiteral("Stampa di un bollettino per ogni nominativo comprendente tutte le scadenze "
                                        "da pagare nel periodo indicato"),
                         this);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setWordWrap(true);

    auto* g = new QGridLayout(this);
    g->addWidget(label6_, 0, 0, 1, 4);
    g->addWidget(etichetta(QStringLiteral("Dalla data:")), 1, 0);
    g->addWidget(text1_, 1, 1);
    g->addWidget(etichetta(QStringLiteral("Alla data:")), 1, 2);
    g->addWidget(text2_, 1, 3);
    Righe_modulo_copie_data(this, g, 2, combo2_, combo3_, text6_);
    g->addWidget(check1_, 4, 0, 1, 2);
    g->addWidget(check95_, 4, 2, 1, 2);
    g->addLayout(RigaPulsanti({command1_, command2_}), 5, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    connect(check95_, &QCheckBox::clicked, this, &BOLL8::Check95_Click);
    connect(command1_, &QPushButton::clicked, this, &BOLL8::Command1_Click);
    connect(text6_, &CampoData::uscito, this, &BOLL8::Text6_LostFocus);

    text6_->ImpostaTesto(data_oggi);
    Riempi_moduli_e_copie(combo2_, combo3_);
    // The codes are read once, while the window is being built; Command1_Click takes them from the
    // combo box and does not read the archive again.
    combo4_->addItems(Codici_nominativi());
    AbilitaMenuTesto(text1_);
    AbilitaMenuTesto(text2_);
    AbilitaMenuTesto(text6_);
}

// Ticking the box empties the form choice, because the postal slip uses no form; unticking it does
// not bring the choice back. It is connected to clicked, which Qt does not emit when code calls
// setChecked, and a form can still be chosen afterwards, so the checks and the run test the box
// itself.
void BOLL8::Check95_Click()
{
    if (check95_->isChecked())
        combo2_->setCurrentIndex(-1);
}

void BOLL8::Text6_LostFocus()
{
    Data_emissione_lasciata(text6_, true);
}

bool BOLL8::Controlla()
{
    // Both dates are checked even for the postal slip; the first one refused gets the focus and
    // ends the checks.
    for (CampoData* campo : {text1_, text2_}) {
        QString testo = campo->Testo();
        if (!Controllo_data(testo)) {
            campo->setFocus();
            return false;
        }
    }
    const QString modulo = combo2_->currentText();
    if (check95_->isChecked())
        return true;
    if (modulo.isEmpty()) {
        Beep();
        Messaggio(kModuloNonInserito, 48, QString());
        return false;
    }
    // A visual form passes at once. Only for another form is PreparaModuloTestoNominativo called,
    // and its result then decides whether the run starts.
    return Voce_modulo_visuale(modulo) || PreparaModuloTestoNominativo(modulo);
}

void BOLL8::Command1_Click()
{
    if (!Controlla())
        return;
    SceltaBollettini scelta;
    // With the postal slip the form name is left empty even if one is chosen in the list.
    scelta.modulo = check95_->isChecked() ? QString() : combo2_->currentText();
    scelta.copie = Copie_modulo(combo3_->currentText());
    scelta.pausa = check1_->isChecked();
    scelta.posta = check95_->isChecked();
    scelta.data_emissione = text6_->Testo();
    const QString dal = Data_aaaammgg(text1_->Testo());
    const QString al = Data_aaaammgg(text2_->Testo());
    QStringList persone;
    persone.reserve(combo4_->count());
    for (int i = 0; i < combo4_->count(); ++i)
        persone << combo4_->itemText(i);

    // Declared before the print object, so it is destroyed after it and lasts for the whole run.
    ClessidraEstratto clessidra;
    StampaBollettini stampa(QStringLiteral("BOLL8"), scelta);
    // The function passed in holds references to the two local dates, so it may be called only
    // while this method is running.
    stampa.Stampa_per_nominativo(
        [&dal, &al](const QString& persona) { return Cerca_scadenze(persona, dal, al, true); }, persone,
        QStringLiteral("BOLL8"));
}

} // namespace zp
