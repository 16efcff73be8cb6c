// ANNCC "Cancellazione conto corrente": deletes a chosen account that has no
// movement and no balance, after a confirmation; never the cash account.
#pragma once

#include "treasury/FinestraTesoreria.h"

namespace zp {

class ANNCC : public FinestraTesoreria {
    Q_OBJECT

public:
    ANNCC();
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    QPushButton* command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
};

} // namespace zp
