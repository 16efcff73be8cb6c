#include "slips/REGINC2T.h"

#include "output/ANTEP.h"
#include "slips/IncassiBollettino.h"
#include "slips/ModuliPersone.h"
#include "slips/StampaBollettini.h"
#include "slips/StampaIncassi.h"

#include <QGridLayout>
#include <QSignalBlocker>

namespace zp {

REGINC2T::REGINC2T() : REGINC2("REGINC2T", QStringLiteral("Registrazione incasso e stampa bollettino"))
{
    Command1->setText(QStringLiteral("&Registra/Stampa"));
    DataDopoElenco();
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Griglia()->addWidget(Didascalia("Label9", QStringLiteral("Modulo di stampa")), 6, 0);
    Griglia()->addWidget(Combo2, 6, 1);
    Griglia()->addWidget(Didascalia("Label10", QStringLiteral("Copie")), 6, 2);
    Griglia()->addWidget(Combo3, 6, 3);
    RiempiModuliIncasso(Combo2);
    Riempi_copie(Combo3);
    // Each line has a check box: the ticks choose the dues, the highlight
    // only shows the line in hand.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(List1, &QListWidget::itemChanged, this, &REGINC2T::List1_Click);
}

void REGINC2T::Combo1_Click()
{
    REGINC2::Combo1_Click();
    const QSignalBlocker quieta(List1);
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* riga = List1->item(i);
        riga->setFlags(riga->flags() | Qt::ItemIsUserCheckable);
        riga->setCheckState(Qt::Unchecked);
    }
}

bool REGINC2T::RigaScelta(int riga) const
{
    return List1->item(riga)->checkState() == Qt::Checked;
}

void REGINC2T::Command1_Click()
{
    // No person, or a name typed that is no person's: nothing happens (the
    // receipt would be written under that name for the dues of another).
    if (PersonaScelta().isEmpty()) return;
    const QString giorno = DataIncasso();
    if (giorno.isEmpty()) return;
    const QString codice_conto = ContoScelto();
    if (codice_conto.isEmpty()) return;
    const QString scelta = Combo2->currentText();
    if (!LeggiModuloScelto(scelta)) return;

    QStringList chiavi, etichette;
    std::vector<const DatiScadenza*> listate;
    for (int i = 0; i < List1->count(); ++i) {
        if (!RigaScelta(i)) continue;
        const QString riga = List1->item(i)->text();
        chiavi << ChiaveRigaElenco(riga);
        // A due replaced meanwhile under the same key is not received.
        listate.push_back(ScadenzaElencata(i));
        // Date and description: enough for the user to know the due.
        etichette << riga.left(51);
    }
    const bool testo = TipoModuloScelto(scelta) == TipoModulo::Testo;
    const QString data = Text1->Testo();
    const QString copie = Combo3->currentText();
    // A text-grid slip follows each receipt, until one fails: the receipts
    // go on without slips, and the failure is told once, with the receipts
    // standing registered. The visual slip lists them all after the last
    // one.
    bool stampa_fallita = false;
    const EsitoIncassi esito = RegistraIncassi(
        chiavi, giorno, codice_conto, DescrizioneIncasso(Combo1->currentText(), 30), etichette,
        [&](const IncassoRegistrato& r) {
            if (!testo || stampa_fallita) return;
            const SeguitoErroreStampa seguito(kIncassiRegistratiSenzaBollettini);
            stampa_fallita = !StampaIncassoTesto(r, FinestraIncasso::Persona, copie, data);
        },
        listate, NomiScelti());
    // No slip for receipts that were not written: with dues ticked and none
    // received there is nothing to print; with none ticked the slip is
    // empty and no receipt stands behind it.
    if (!testo && (chiavi.isEmpty() || !esito.registrati.empty())) {
        const SeguitoErroreStampa seguito(esito.registrati.empty() ? QString() : kIncassiRegistratiSenzaBollettini);
        StampaIncassiVisuale(esito.registrati, NomeModuloVisuale(scelta), copie, data);
    }

    // The list cleared first: its clearing does not leave a total of the
    // selection behind.
    Svuota();
    importi_elenco.clear();
    Label3->clear();
    Label7->clear();
}

} // namespace zp
