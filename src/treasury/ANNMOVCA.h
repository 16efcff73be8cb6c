// ANNMOVCA "Annullamento movimenti cassa": deletes chosen rows of the cash
// journal and takes them back out of the cash totals.
#pragma once

#include "treasury/FinestraAnnullamento.h"

namespace zp {

class ANNMOVCA : public FinestraAnnullamento {
    Q_OBJECT

public:
    ANNMOVCA();

protected:
    std::vector<RigaMovimento> Righe() const override { return MovimentiCassa(); }
    EsitoAnnullamentiElencati Annulla(const QString&, const std::vector<RigaMovimento>& righe) override
    {
        return AnnullaMovimentiCassaElencati(righe);
    }
    QString Conferma() const override { return msg_tesoreria::ConfermaAnnullaCassa; }
};

} // namespace zp
