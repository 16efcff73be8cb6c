#include "treasury/REGCC.h"

#include "mainwindow/MenuPopup.h"
#include "storage/Messaggio.h"
#include "treasury/Tesoreria.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

REGCC::REGCC() : FinestraTesoreria("REGCC", QStringLiteral("Registrazione conto corrente"))
{
    auto* v = new QVBoxLayout(this);
    modulo = ModuloConto::Crea(this);
    v->addWidget(modulo.TabPro1);
    auto* pulsanti = new QHBoxLayout;
    command1 = new QPushButton(QStringLiteral("&Registra"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    v->addLayout(pulsanti);
    ImpostaPulsanteAnnulla(Command2);
    connect(command1, &QPushButton::clicked, this, &REGCC::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    modulo.Text1->installEventFilter(this);
    AbilitaMenuTestoCampi(this);
}

bool REGCC::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == modulo.Text1 && evento->type() == QEvent::FocusOut) Text1_LostFocus();
    return FinestraTesoreria::eventFilter(oggetto, evento);
}

void REGCC::Text1_LostFocus()
{
    if (modulo.Text1->text().trimmed().isEmpty()) return;
    if (DescrizioneContoUsata(modulo.Text1->text()))
        Errore(msg_tesoreria::ContoGiaRegistrato, modulo.Text1, QString());
}

void REGCC::command1_Click()
{
    switch (RegistraConto(modulo.Dati())) {
    case EsitoConto::Fatto:
        modulo.Svuota();
        modulo.Text1->setFocus();
        break;
    case EsitoConto::DescrizioneVuota:
        Errore(msg_tesoreria::DescrizioneMancante, nullptr, QString());
        break;
    case EsitoConto::DescrizioneDuplicata:
        Errore(msg_tesoreria::ContoGiaRegistrato, modulo.Text1, QString());
        break;
    default: // reported by the archive error box; the typing stays
        break;
    }
}

} // namespace zp
