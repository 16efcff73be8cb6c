/*
 * Prints the statement of one supplier with the ledger rows up to a chosen day. Estratto turns the
 * choice into a document by way of PercorriEstratto and DocumentoEstrattoFornitore, and returns an
 * empty one when no supplier is chosen. Command1_Click prints only a document that has lines.
 */
#include "suppliers/STECFF.h"

#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "suppliers/SituazioniFornitori.h"
#include "treasury/StampaTesoreria.h"

#include <QApplication>
#include <QGridLayout>

namespace zp {

STECFF::STECFF() : FinestraTesoreria("STECFF", QStringLiteral("Stampa estratto conto fornitore"))
{
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo100 = NuovaListaCodici(this);
    Text2 = NuovoCampoData("Text2", this);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();
    auto* g = new QGridLayout(this);
    g->addWidget(EtichettaFornitori("Label1", QStringLiteral("Nominativo"), this), 0, 0);
    g->addWidget(Combo1, 1, 0, 1, 2);
    g->addWidget(EtichettaFornitori("Label2", QStringLiteral("Scadenze fino al:"), this), 2, 0);
    g->addWidget(Text2, 3, 0);
    g->addWidget(Check1, 4, 0);
    g->addLayout(RigaPulsanti({Command1, Command2}), 5, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, &STECFF::Command1_Click);
    connect(Text2, &CampoData::uscito, this, &STECFF::Text2_LostFocus);
    RiempiListaFornitori(Combo1, Combo100);
    Text2->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this, {"Text2"});
}

void STECFF::Text2_LostFocus()
{
    QString data = Text2->Testo();
    // A date that Controllo_data refuses brings the focus back to the field.
    if (!Controllo_data(data)) Text2->setFocus();
}

Documento STECFF::Estratto()
{
    const QString codice = FornitoreScelto(Combo1, Combo100);
    // Both tests are needed: the name is printed in the title, and the code selects the rows.
    if (Combo1->currentText().isEmpty() || codice.isEmpty()) return {};
    // The day is turned into year, month, day order, the form in which PercorriEstratto compares
    // dates as plain text.
    const EstrattoFornitore e = PercorriEstratto(RigheFornitore(codice), Data_aaaammgg(Text2->Testo()));
    return DocumentoEstrattoFornitore(Combo1->currentText(), e);
}

void STECFF::Command1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Documento d = Estratto();
    // The wait cursor is removed before printing, which may open a preview.
    QApplication::restoreOverrideCursor();
    if (!d.empty()) StampaDocumentoTesoreria(d, Check1->isChecked());
    Combo1->setFocus();
}

} // namespace zp
