#include "treasury/REGCC.h"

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
    modulo.Text1->installEventFilter(this);
    AbilitaMenuTestoCampi(this);
}

bool REGCC::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Not when the user leaves the window ("Annulla", Esc, close box).
    if (oggetto == modulo.Text1 && Uscita_verso_controllo(evento, modulo.Text1, this, Command2)) Text1_LostFocus();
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
    const EsitoConto esito = RegistraConto(modulo.Dati());
    if (esito != EsitoConto::Fatto) {
        ErroreConto(esito, modulo.Text1);
        return;
    }
    modulo.Svuota();
    modulo.Text1->setFocus();
}

} // namespace zp
