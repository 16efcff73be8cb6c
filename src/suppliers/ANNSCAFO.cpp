/*
 * Specialises the supplier cancellation window for ledger due dates: it decides which rows are
 * listed, how each one reads, what is asked and how the chosen one is deleted. The row as it was
 * listed goes with its key to the deletion, which can report that the row has changed in the
 * meantime.
 */
#include "suppliers/ANNSCAFO.h"
#include "platform/widgets/ListaScelta.h"

#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "suppliers/PagamentiFornitori.h"

#include <cmath>

namespace zp {

ANNSCAFO::ANNSCAFO()
    : FinestraAnnullaFornitori(
          "ANNSCAFO", QStringLiteral("Annullamento scadenza fornitore"),
          QStringLiteral(" Data       Descrizione                                     Dare       Avere"), true)
{
    // A list to choose from: a name typed would choose no supplier.
    ListaDaScegliere(combo1);
}

QString ANNSCAFO::RigaScadenza(const RigaLedger& r)
{
    const QString modello = ModelloColonnaFornitori();
    // The columns follow the heading passed to the constructor, so a width changed here must be
    // changed there too.
    return DataFornitori(r.riga.data) + QLatin1Char(' ') +
           ColonnaTesto(QString::fromStdString(r.riga.descrizione), 41) +
           ImportoColonnaFornitori(r.riga.importo_pagato, 12, modello) +
           ImportoColonnaFornitori(std::abs(r.riga.importo_dovuto), 12, modello) + QString(10, QLatin1Char(' ')) +
           r.chiave;
}

bool ANNSCAFO::Elencata(const DatiScadenzaFornitore& r) const
{
    return EScadenzaAnnullabile(r);
}

QString ANNSCAFO::Riga(const RigaLedger& r) const
{
    return RigaScadenza(r);
}

QString ANNSCAFO::Domanda() const
{
    return QStringLiteral("Cancellare la scadenza selezionata?");
}

bool ANNSCAFO::Annulla(const RigaLedger& listata)
{
    // Starts false, so a failure that leaves it unset shows no message here.
    bool cambiata = false;
    if (CancellaScadenza(listata.chiave, &cambiata, &listata.riga)) return true;
    // Tells a row altered at another workstation apart from other failures, which just return
    // false.
    if (cambiata) {
        Beep();
        Messaggio(QStringLiteral("La scadenza non è stata cancellata: nel frattempo è stata pagata, cambiata o "
                                 "cancellata da un'altra postazione. Nulla è stato cancellato. Scegliere di nuovo il "
                                 "fornitore per vedere le scadenze come sono ora."),
                  48, QStringLiteral("Errore"));
    }
    return false;
}

} // namespace zp
