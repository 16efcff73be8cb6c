/*
 * Lets the user change the cash balance carried in from the previous period: the constructor loads
 * the stored amount into the field, and the register button writes the field back and closes the
 * window.
 */
#include "treasury/VARCASSA.h"

#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "treasury/Tesoreria.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zp {

VARCASSA::VARCASSA() : FinestraTesoreria("VARCASSA", QStringLiteral("Saldo cassa precedente gestione"))
{
    auto* g = new QGridLayout(this);
    auto* l = new QLabel(QStringLiteral("Importo"), this);
    l->setObjectName(QStringLiteral("Label1"));
    Text1 = new CampoImporto("Text1", -999999999.0, 999999999.0, this);
    g->addWidget(l, 0, 0);
    g->addWidget(Text1, 1, 0);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 2, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, &VARCASSA::Command1_Click);
    // SaldoCassaPrecedente gives 0 when the cash record is missing, so the field then shows 0.
    Text1->impostaValore(SaldoCassaPrecedente());
    AbilitaMenuTestoCampi(this, {"Text1"});
    AbilitaVirgolaTastierino(this);
}

void VARCASSA::Command1_Click()
{
    RegistraSaldoCassaPrecedente(Text1->valore().toDouble());
    close();
}

} // namespace zp
