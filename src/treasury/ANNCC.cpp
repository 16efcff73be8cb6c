#include "treasury/ANNCC.h"

#include "mainwindow/MenuPopup.h"
#include "storage/Messaggio.h"
#include "treasury/Tesoreria.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zp {

ANNCC::ANNCC() : FinestraTesoreria("ANNCC", QStringLiteral("Cancellazione conto corrente"), true)
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conto corrente"), this));
    Combo1 = NuovaListaScelta("Combo1", this);
    v->addWidget(Combo1);
    Combo100 = new QComboBox(this);
    Combo100->setObjectName(QStringLiteral("Combo100"));
    Combo100->hide();
    auto* pulsanti = new QHBoxLayout;
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    v->addLayout(pulsanti);
    ImpostaPulsanteAnnulla(Command2);
    connect(command1, &QPushButton::clicked, this, &ANNCC::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    for (const VoceConto& c : ElencoConti()) {
        Combo1->addItem(c.descrizione);
        Combo100->addItem(c.codice);
    }
    Combo1->setCurrentIndex(-1);
    AbilitaMenuTestoCampi(this);
}

void ANNCC::command1_Click()
{
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    const QString codice = Combo100->itemText(i);
    const EsitoConto controllo = ControllaCancellazioneConto(codice);
    if (controllo != EsitoConto::Fatto) {
        Errore(TestoEsitoConto(controllo), Combo1, QString());
        return;
    }
    if (Messaggio(msg_tesoreria::ConfermaCancellaConto, 292, QStringLiteral("Attenzione")) != 6) return;
    if (CancellaConto(codice) == EsitoConto::Fatto) close();
}

} // namespace zp
