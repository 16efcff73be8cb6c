// ANNSCAFO2 "Annullamento registrazione pagamento parziale fornitore":
// cancels a payment on account with its cash-journal row and account
// movement; an open item stays open, a closed one that the cancellation
// leaves owing is reopened (or, when its payments never covered it, the
// cancellation is refused with a message).
#pragma once

#include "suppliers/FinestraAnnullaFornitori.h"

namespace zp {

class ANNSCAFO2 : public FinestraAnnullaFornitori {
    Q_OBJECT

public:
    ANNSCAFO2();
    // A payment on account from a fund keeps no key of its fund movement,
    // which the cancellation cannot reach: the window says so.
    QLabel* Label2 = nullptr;

protected:
    bool Elencata(const DatiScadenzaFornitore& riga) const override;
    QString Riga(const RigaLedger& riga) const override;
    QString Domanda() const override;
    bool Annulla(const RigaLedger& listata) override;
};

} // namespace zp
