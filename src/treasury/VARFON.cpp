#include "treasury/VARFON.h"

#include "mainwindow/MenuPopup.h"
#include "storage/Messaggio.h"
#include "treasury/Tesoreria.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zp {

VARFON::VARFON() : FinestraTesoreria("VARFON", QStringLiteral("Variazione fondo"))
{
    auto* g = new QGridLayout(this);
    Combo1 = NuovaListaScelta("Combo1", this);
    Text2 = new CampoImporto("Text2", -999999999.0, 9999999999.0, this);
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 0);
    g->addWidget(Combo1, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Saldo precedente gestione"), this), 2, 0);
    g->addWidget(Text2, 3, 0);
    command1 = new QPushButton(QStringLiteral("&Registra"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Elimina"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command3);
    pulsanti->addWidget(Command2);
    g->addLayout(pulsanti, 4, 0, 1, 2);
    ImpostaPulsanteAnnulla(Command2);
    connect(command1, &QPushButton::clicked, this, &VARFON::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &VARFON::Command3_Click);
    connect(Combo1, &QComboBox::activated, this, &VARFON::Combo1_Click);
    for (const QString& f : ElencoFondi())
        Combo1->addItem(f);
    Combo1->setCurrentIndex(-1);
    AbilitaMenuTestoCampi(this);
}

void VARFON::Combo1_Click()
{
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    DatiFondo f;
    if (LeggiFondo(Combo1->itemText(i), f)) Text2->impostaValore(f.saldo_precedente);
}

void VARFON::command1_Click()
{
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    const EsitoFondo esito = VariaFondo(Combo1->itemText(i), Text2->valore().toDouble());
    if (esito == EsitoFondo::NonRegistrato) {
        Errore(msg_tesoreria::FondoNonRegistrato, Combo1);
        return;
    }
    if (esito != EsitoFondo::Fatto) return;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Text2->impostaValore(0);
    Combo1->setFocus();
}

void VARFON::Command3_Click()
{
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    const QString fondo = Combo1->itemText(i);
    const EsitoFondo controllo = ControllaCancellazioneFondo(fondo);
    if (controllo != EsitoFondo::Fatto) {
        Messaggio(TestoEsitoFondo(controllo), 48, QStringLiteral("Errore"));
        return;
    }
    if (Messaggio(msg_tesoreria::ConfermaCancellaFondo, 292, QStringLiteral("Attenzione")) != 6) return;
    if (CancellaFondo(fondo) == EsitoFondo::Fatto) Combo1->removeItem(i);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo1->setFocus();
}

} // namespace zp
