// VISMOVCC "Movimenti conto corrente/Cassa contante": the movements of a
// chosen account, with its previous-period balance and the running balance
// after each row.
#pragma once

#include "treasury/VISMOVCA.h"

#include <QLabel>

namespace zp {

class VISMOVCC : public FinestraTesoreria {
    Q_OBJECT

public:
    VISMOVCC();
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    GrigliaSaldi* Grid1 = nullptr;

    void Combo1_Click();
};

} // namespace zp
