// ANNSCAFO3 "Annullamento registrazione pagamento fornitore": cancels a full
// payment and reopens the item it paid; the cash, account or fund rows
// written with it stay.
#pragma once

#include "suppliers/FinestraAnnullaFornitori.h"

namespace zp {

class ANNSCAFO3 : public FinestraAnnullaFornitori {
    Q_OBJECT

public:
    ANNSCAFO3();
    QLabel* Label2 = nullptr; // the warning

protected:
    bool Elencata(const DatiScadenzaFornitore& riga) const override;
    QString Riga(const RigaLedger& riga) const override;
    QString Domanda() const override;
    bool Annulla(const RigaLedger& listata) override;
};

} // namespace zp
