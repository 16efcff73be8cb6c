#include "slips/REGINCT.h"

#include "output/ANTEP.h"
#include "slips/IncassiBollettino.h"
#include "slips/ModuliPersone.h"
#include "slips/StampaIncassi.h"
#include "storage/Messaggio.h"

namespace zp {

REGINCT::REGINCT()
    : REGINC("REGINCT", QStringLiteral("Registrazione incassi con stampa bollettino"),
             QStringLiteral("&Registra/Stampa"), true)
{
    int riga = PrimaRigaLibera();
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    auto* l14 = new QLabel(QStringLiteral("Modulo di stampa"), this);
    l14->setObjectName(QStringLiteral("Label14"));
    auto* l15 = new QLabel(QStringLiteral("Copie"), this);
    l15->setObjectName(QStringLiteral("Label15"));
    Griglia()->addWidget(l14, riga, 0);
    Griglia()->addWidget(l15, riga++, 1);
    Griglia()->addWidget(Combo2, riga, 0);
    Griglia()->addWidget(Combo3, riga++, 1);
    RiempiModuliIncasso(Combo2);
    Riempi_copie(Combo3);
}

bool REGINCT::ControllaAltro()
{
    return LeggiModuloScelto(Combo2->currentText());
}

void REGINCT::Registrato(const QString& chiave, const RisultatoIncasso& risultato)
{
    // A slip that fails leaves the receipt registered: the message says so,
    // lest the user register it again to get the slip.
    const SeguitoErroreStampa seguito(kIncassoRegistratoSenzaBollettino);
    StampaIncassi({{chiave, risultato}}, Combo2->currentText(), Combo3->currentText(), Text1->Testo(),
                  FinestraIncasso::Riferimento);
}

void REGINCT::NonRegistrato(EsitoIncasso esito)
{
    // The archive error has been shown: say what it means for the receipt.
    if (esito == EsitoIncasso::ErroreArchivio) {
        Beep();
        Messaggio(TestoIncassoNonRegistrato(), 48, QStringLiteral("Errore"));
    }
}

} // namespace zp
