// STAMOVCA "Stampa giornale cassa": the cash journal between two dates with
// the running balance, printed or put into a sheet.
#pragma once

#include "treasury/STAMOVCC.h"

namespace zp {

class STAMOVCA : public FinestraStampaMovimenti {
    Q_OBJECT

public:
    STAMOVCA();
    QLabel* Label1 = nullptr;
    CampoData* text1 = nullptr;
    QLabel* Label2 = nullptr;
    CampoData* text2 = nullptr;

protected:
    bool Prepara(StampaMovimenti& stampa) override;
};

} // namespace zp
