// STAMOVFO "Stampa movimenti fondi": every movement of a fund, with the
// fund's balance on the closing line, printed or put into a sheet.
#pragma once

#include "treasury/STAMOVCC.h"

namespace zp {

class STAMOVFO : public FinestraStampaMovimenti {
    Q_OBJECT

public:
    STAMOVFO();
    QLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;

protected:
    bool Prepara(StampaMovimenti& stampa) override;
};

} // namespace zp
