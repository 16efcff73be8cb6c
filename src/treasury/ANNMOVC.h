// ANNMOVC "Annullamento movimenti conto corrente": deletes chosen movements
// of an account and takes them back out of its balance.
#pragma once

#include "treasury/FinestraAnnullamento.h"

namespace zp {

class ANNMOVC : public FinestraAnnullamento {
    Q_OBJECT

public:
    ANNMOVC();
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    void Combo1_Click();

protected:
    std::vector<RigaMovimento> Righe() const override;
    QString Proprietario() const override;
    EsitoAnnullamentiElencati Annulla(const QString& proprietario, const std::vector<RigaMovimento>& righe) override
    {
        return AnnullaMovimentiContoElencati(proprietario, righe);
    }
    QString Conferma() const override { return msg_tesoreria::ConfermaAnnullaConto; }
};

} // namespace zp
