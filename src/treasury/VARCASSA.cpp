#include "treasury/VARCASSA.h"

#include "mainwindow/MenuPopup.h"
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
    Command1 = new QPushButton(QStringLiteral("&Registra"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    g->addLayout(pulsanti, 2, 0, 1, 2);
    ImpostaPulsanteAnnulla(Command2);
    connect(Command1, &QPushButton::clicked, this, &VARCASSA::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    Text1->impostaValore(SaldoCassaPrecedente());
    AbilitaMenuTestoCampi(this);
}

void VARCASSA::Command1_Click()
{
    RegistraSaldoCassaPrecedente(Text1->valore().toDouble());
    close();
}

} // namespace zp
