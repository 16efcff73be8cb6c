// ANNSCAFO "Annullamento scadenza fornitore": deletes one open item of a
// supplier's ledger.
#pragma once

#include "suppliers/FinestraAnnullaFornitori.h"

namespace zp {

class ANNSCAFO : public FinestraAnnullaFornitori {
    Q_OBJECT

public:
    ANNSCAFO();

    // The line of an item: date, description in 41 characters, "Dare" (the
    // amount paid) and "Avere" (the amount due without sign) in 12 each,
    // blank when zero, ten blanks and the key.
    static QString RigaScadenza(const RigaLedger& riga);

protected:
    bool Elencata(const DatiScadenzaFornitore& riga) const override;
    QString Riga(const RigaLedger& riga) const override;
    QString Domanda() const override;
    bool Annulla(const RigaLedger& listata) override;
};

} // namespace zp
