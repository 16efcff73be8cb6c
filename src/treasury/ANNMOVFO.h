// ANNMOVFO "Annullamento movimenti fondo": deletes chosen movements of a
// fund and takes them back out of its balance.
#pragma once

#include "treasury/FinestraAnnullamento.h"

namespace zp {

class ANNMOVFO : public FinestraAnnullamento {
    Q_OBJECT

public:
    ANNMOVFO();
    void Combo1_Click();

protected:
    std::vector<RigaMovimento> Righe() const override;
    QString Proprietario() const override;
    EsitoAnnullamentiElencati Annulla(const QString& proprietario, const std::vector<RigaMovimento>& righe) override
    {
        return AnnullaMovimentiFondoElencati(proprietario, righe);
    }
    QString Conferma() const override { return msg_tesoreria::ConfermaAnnullaFondo; }
};

} // namespace zp
