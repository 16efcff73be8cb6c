/*
 * Registers a new fund from a description and a balance. ModuloFondo lays out the fields and
 * returns the one for the balance; leaving the description checks whether it is already used, and
 * command1_Click saves and acts on the result. The fields are cleared only after a successful
 * save.
 */
#include "treasury/REGFON.h"

#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "treasury/Tesoreria.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zp {

REGFON::REGFON() : FinestraTesoreria("REGFON", QStringLiteral("Registrazione fondo"))
{
    auto* g = new QGridLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(30);
    // Two thirds of the width of 32 letters M: at 12 pixels each, 384 * 2 / 3 = 256 pixels.
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QString(32, u'M')) * 2 / 3);
    Text2 = ModuloFondo(g, Text1);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    // Row 4 is the first one below the rows 0 to 3 that ModuloFondo fills.
    g->addLayout(RigaPulsanti({command1, Command2}), 4, 0, 1, 2);
    connect(command1, &QPushButton::clicked, this, &REGFON::command1_Click);
    SuUscita(Text1, this, [this] { Text1_LostFocus(); }, Command2);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
    AbilitaVirgolaTastierino(this);
}

void REGFON::Text1_LostFocus()
{
    if (!Text1->text().trimmed().isEmpty() && DescrizioneFondoUsata(Text1->text()))
        Errore(msg_tesoreria::FondoGiaRegistrato, Text1, QString());
}

void REGFON::command1_Click()
{
    switch (RegistraFondo(Text1->text(), Text2->valore().toDouble())) {
    case EsitoFondo::Fatto:
        Text1->clear();
        Text2->impostaValore(0);
        Text1->setFocus();
        break;
    case EsitoFondo::DescrizioneVuota:
        Errore(msg_tesoreria::DescrizioneMancante, nullptr, QString());
        break;
    case EsitoFondo::DescrizioneDuplicata:
        Errore(msg_tesoreria::FondoGiaRegistrato, Text1, QString());
        break;
    // Other results show nothing from here and leave the fields as typed.
    default:
        break;
    }
}

} // namespace zp
