/*
 * Supplies what the shared cancellation window leaves open for full payments: which ledger rows
 * qualify, how they are shown, the question, and the cancellation, which is given both the key and
 * the row as it was listed.
 */
#include "suppliers/ANNSCAFO3.h"

#include "suppliers/PagamentiFornitori.h"

#include <QVBoxLayout>

namespace zp {

ANNSCAFO3::ANNSCAFO3()
    : FinestraAnnullaFornitori("ANNSCAFO3", QStringLiteral("Annullamento registrazione pagamento fornitore"),
                               QStringLiteral(" Data       Descrizione                                  Importo"),
                               false)
{
    Label2 = EtichettaFornitori(
        "Label2",
        QStringLiteral("ATTENZIONE: viene annullata solo la registrazione del pagamento. Dovrà essere annullato "
                       "anche l'eventuale movimento di cassa e conto corrente o fondo."),
        this);
    Label2->setWordWrap(true);
    // The base layout holds the caption, combo1, Label1 and List1 at positions 0 to 3, so 4 puts
    // the warning between the list and the buttons.
    static_cast<QVBoxLayout*>(layout())->insertWidget(4, Label2);
}

bool ANNSCAFO3::Elencata(const DatiScadenzaFornitore& r) const
{
    return EPagamentoAnnullabile(r);
}

QString ANNSCAFO3::Riga(const RigaLedger& r) const
{
    return RigaPagamentoAnnullabile(r);
}

QString ANNSCAFO3::Domanda() const
{
    return QStringLiteral("Cancellare il pagamento selezionato?");
}

bool ANNSCAFO3::Annulla(const RigaLedger& listata)
{
    const EsitoAnnullaPagamento esito = AnnullaPagamento(listata.chiave, &listata.riga);
    if (esito.sparito) AvvisaPagamentoSparito();
    return esito.fatto;
}

} // namespace zp
