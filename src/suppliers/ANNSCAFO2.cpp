#include "suppliers/ANNSCAFO2.h"

#include "suppliers/PagamentiFornitori.h"

#include <QVBoxLayout>

namespace zp {

ANNSCAFO2::ANNSCAFO2()
    : FinestraAnnullaFornitori("ANNSCAFO2",
                               QStringLiteral("Annullamento registrazione pagamento parziale fornitore"),
                               QStringLiteral(" Data       Descrizione                                  Importo"),
                               false)
{
    // A payment on account made from a fund keeps no key of its fund
    // movement: the cancellation deletes the payment alone, and the window
    // says so, so that the fund movement is cancelled too.
    Label2 = EtichettaFornitori(
        "Label2",
        QStringLiteral("ATTENZIONE: per un pagamento effettuato da un fondo viene annullata solo la registrazione "
                       "del pagamento. Dovrà essere annullato anche il movimento del fondo."),
        this);
    Label2->setWordWrap(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(4, Label2);
}

bool ANNSCAFO2::Elencata(const DatiScadenzaFornitore& r) const
{
    return EAccontoAnnullabile(r);
}

QString ANNSCAFO2::Riga(const RigaLedger& r) const
{
    return RigaPagamentoAnnullabile(r);
}

QString ANNSCAFO2::Domanda() const
{
    return QStringLiteral("Cancellare il pagamento selezionato?");
}

bool ANNSCAFO2::Annulla(const RigaLedger& listata)
{
    const EsitoAnnullaAcconto esito = AnnullaAcconto(listata.chiave, &listata.riga);
    if (esito.sparito) AvvisaPagamentoSparito();
    if (esito.rifiutato)
        Errore(QStringLiteral("Il pagamento non è stato annullato: la scadenza ") + esito.voce +
               QStringLiteral(" risulta pagata ma i suoi pagamenti non la coprono. Annullare prima il pagamento "
                              "che l'ha chiusa, poi questo acconto."));
    return esito.fatto;
}

} // namespace zp
