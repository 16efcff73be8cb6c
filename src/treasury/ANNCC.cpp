/*
 * Deletes the chosen account in two steps: a check that can refuse with its reason, then the
 * deletion, which can still refuse if the account has changed in between. Only success closes the
 * window.
 */
#include "treasury/ANNCC.h"

#include "treasury/Tesoreria.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zp {

ANNCC::ANNCC() : FinestraTesoreria("ANNCC", QStringLiteral("Cancellazione conto corrente"), true)
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conto corrente"), this));
    Combo1 = NuovaListaScelta("Combo1", this, Digitazione::Semplice);
    v->addWidget(Combo1);
    Combo100 = NuovaListaCodici(this);
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();
    v->addLayout(RigaPulsanti({command1, Command2}));
    connect(command1, &QPushButton::clicked, this, &ANNCC::command1_Click);
    RiempiListaConti(Combo1, Combo100);
}

void ANNCC::command1_Click()
{
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    // The code is found by position, so Combo1 and Combo100 must be filled together and keep the
    // same order.
    const QString codice = Combo100->itemText(i);
    const EsitoConto controllo = ControllaCancellazioneConto(codice);
    if (controllo != EsitoConto::Fatto) {
        Errore(TestoEsitoConto(controllo), Combo1, QString());
        return;
    }
    const EsitoConto esito = CancellaConto(codice, Combo1->itemText(i));
    if (esito == EsitoConto::Fatto) {
        close();
        return;
    }
    // An archive error shows no message here and leaves window and list as they are, so the same
    // account can be tried again.
    if (esito != EsitoConto::ErroreArchivio) {
        // Moved, or changed or replaced under its code, meanwhile at another
        // workstation: kept, and the list shows the accounts as they are now.
        Errore(TestoEsitoConto(esito), Combo1, QString());
        RiempiListaConti(Combo1, Combo100);
    }
}

} // namespace zp
