/*
 * Registers a new bank account from the fields of ModuloConto. The description is checked when the
 * user leaves it, and command1_Click passes the whole record to RegistraConto, whose result
 * decides what follows. The form is emptied for the next account only on success.
 */
#include "treasury/REGCC.h"

#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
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
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &REGCC::command1_Click);
    SuUscita(modulo.Text1, this, [this] { Text1_LostFocus(); }, Command2);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9"});
    AbilitaVirgolaTastierino(this);
}

void REGCC::Text1_LostFocus()
{
    // An empty description passes silently here, so the user can move through an empty form.
    if (modulo.Text1->text().trimmed().isEmpty()) return;
    if (DescrizioneContoUsata(modulo.Text1->text()))
        Errore(msg_tesoreria::ContoGiaRegistrato, modulo.Text1, QString());
}

void REGCC::command1_Click()
{
    const EsitoConto esito = RegistraConto(modulo.Dati());
    if (esito != EsitoConto::Fatto) {
        // Returning before Svuota keeps everything typed, so the user can correct it and try
        // again.
        ErroreConto(esito, modulo.Text1);
        return;
    }
    modulo.Svuota();
    modulo.Text1->setFocus();
}

} // namespace zp
