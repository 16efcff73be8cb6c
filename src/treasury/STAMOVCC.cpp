/*
 * Common window of the movement prints, and the one for a single account. On OK the base class
 * asks the derived one, through Prepara, to check the input and fill a request; the request then
 * becomes either a sheet or a document that is previewed or printed. Derived constructors add
 * their own fields to the grid that the base has already placed above the check boxes.
 */
#include "treasury/STAMOVCC.h"

#include "treasury/StampaTesoreria.h"

#include "shell/MenuPopup.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Date.h"
#include "treasury/Tesoreria.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

FinestraStampaMovimenti::FinestraStampaMovimenti(const char* nome, const QString& titolo)
    : FinestraTesoreria(nome, titolo)
{
    auto* v = new QVBoxLayout(this);
    campi_ = new QGridLayout;
    // The empty third column takes the spare width, keeping captions and dates together on the
    // left.
    campi_->setColumnStretch(2, 1);
    v->addLayout(campi_);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    check3 = new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this);
    check3->setObjectName(QStringLiteral("check3"));
    v->addSpacing(6);
    v->addWidget(Check1);
    v->addWidget(check3);
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    command1->setDefault(true);
    Command2 = PulsanteAnnulla();
    v->addSpacing(6);
    v->addLayout(RigaPulsanti({command1, Command2}));
    v->addStretch();
    ImpostaPulsantePredefinito(command1);
    connect(Check1, &QCheckBox::clicked, this, &FinestraStampaMovimenti::Check1_Click);
    connect(check3, &QCheckBox::clicked, this, &FinestraStampaMovimenti::check3_Click);
    connect(command1, &QPushButton::clicked, this, &FinestraStampaMovimenti::command1_Click);
}

CampoData* FinestraStampaMovimenti::NuovaData(const char* etichetta, const char* nome, const QString& didascalia,
                                              int riga)
{
    auto* l = new QLabel(didascalia, this);
    l->setObjectName(QString::fromLatin1(etichetta));
    auto* campo = NuovoCampoData(nome, this);
    // Entering a date shows the current year's preset.
    campo->MascheraEntrando(true);
    campi_->addWidget(l, riga, 0);
    campi_->addWidget(campo, riga, 1, Qt::AlignLeft);
    return campo;
}

bool FinestraStampaMovimenti::DataValida(CampoData* campo)
{
    QString testo = campo->Testo();
    if (Controllo_data(testo)) return true;
    // Focus goes back to the refused field, so the caller only has to stop.
    campo->setFocus();
    return false;
}

void FinestraStampaMovimenti::Check1_Click()
{
    // Preview and sheet exclude each other: ticking one clears and disables the other, and
    // unticking it enables the other again. setChecked does not emit clicked, so the two handlers
    // do not call each other.
    if (Check1->isChecked()) check3->setChecked(false);
    check3->setEnabled(!Check1->isChecked());
}

void FinestraStampaMovimenti::check3_Click()
{
    if (check3->isChecked()) Check1->setChecked(false);
    Check1->setEnabled(!check3->isChecked());
}

void FinestraStampaMovimenti::command1_Click()
{
    StampaMovimenti stampa;
    // False means that the input was refused; leaving before the wait cursor is set keeps each
    // override paired with its restore.
    if (!Prepara(stampa)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (check3->isChecked()) Carica_foglio(stampa);
    else Stampa_movimenti(DocumentoMovimenti(stampa), Check1->isChecked());
    QApplication::restoreOverrideCursor();
}

void FinestraStampaMovimenti::Carica_foglio(const StampaMovimenti& stampa)
{
    const DatiFoglio dati = FoglioMovimenti(stampa);
    FoglioModello& foglio = Inizia_foglio();
    // Cells carry their own position, so their order does not matter; the flag decides whether the
    // number or the text is written.
    for (const CellaFoglio& c : dati.celle) {
        if (c.numero) foglio.ImpostaNumero(c.riga, c.colonna, c.valore);
        else foglio.ImpostaTesto(c.riga, c.colonna, c.testo);
    }
    // Title and headings, rows 1 to 3. Each selection sets the range for the formatting call after
    // it, so the pairs must stay together.
    foglio.Seleziona(1, 1, 3, 6);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0, false, false);
    // As the window's button "Allinea a destra" aligns.
    foglio.Seleziona(3, 3, 3, 5);
    foglio.ImpostaAllineamento(4, false, 2, 0);
    // Reaches one row past the last one written.
    foglio.Seleziona(1, 1, dati.ultima_riga + 1, 6);
    foglio.ImpostaFormatoNumero(dati.formato);
    // From row 2, so that the title does not widen the first column.
    foglio.LarghezzaAutomatica(2, 1, dati.ultima_riga, 6, true);
    Concludi_foglio();
}

void FinestraStampaMovimenti::Stampa_movimenti(const Documento& documento, bool anteprima)
{
    // Emitted for both preview and print, before either starts, with the flag telling which one
    // follows.
    emit documentoPronto(documento, anteprima);
    StampaDocumentoTesoreria(documento, anteprima);
}

// --- The account print -----------------------------------------------------------------

STAMOVCC::STAMOVCC() : FinestraStampaMovimenti("STAMOVCC", QStringLiteral("Stampa movimenti conto corrente"))
{
    Label3 = new QLabel(QStringLiteral("Conto corrente/Cassa contante"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo1 = NuovaListaScelta("Combo1", this);
    // Runs parallel to Combo1: the same index gives the description in one and the account code in
    // the other. They are filled together, and reordering only one would print the wrong account.
    Combo100 = NuovaListaCodici(this);
    Campi()->addWidget(Label3, 0, 0, 1, 3);
    Campi()->addWidget(Combo1, 1, 0, 1, 3, Qt::AlignLeft);
    Campi()->setRowMinimumHeight(2, 6);
    text1 = NuovaData("Label1", "text1", QStringLiteral("Dalla data:"), 3);
    text2 = NuovaData("Label2", "text2", QStringLiteral("Alla data:"), 4);
    Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));

    RiempiListaConti(Combo1, Combo100);
    AbilitaMenuTestoCampi(this, {"text1", "text2"});
}

bool STAMOVCC::Prepara(StampaMovimenti& stampa)
{
    // An empty text, or one that names no account of the list, prints
    // nothing.
    const int i = IndiceScelto(Combo1);
    if (i < 0) return false;
    // The second date is checked only if the first is valid, so focus lands on the first wrong
    // field.
    if (!DataValida(text1) || !DataValida(text2)) return false;
    const QString codice = Combo100->itemText(i);
    DatiContoCorrente conto;
    stampa.tipo = TipoStampaMovimenti::Conto;
    stampa.nome = Combo1->itemText(i);
    // If the account cannot be read, the print goes ahead with a previous balance of 0.
    stampa.saldo_precedente = LeggiConto(codice, conto) ? conto.saldo_precedente : 0;
    stampa.dal = Data_aaaammgg(text1->Testo());
    stampa.al = Data_aaaammgg(text2->Testo());
    // All the movements found for the code are passed on, whatever the range. Those before the
    // first date are not printed but have to enter the running balance.
    stampa.righe = MovimentiConto(codice);
    return true;
}

} // namespace zp
