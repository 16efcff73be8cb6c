// ANNCC "Cancellazione conto corrente": deletes the chosen account at once,
// with no question, when it has no movement and no balance (the cash
// account like any other), and closes; an account that has either stays,
// with the message that says why, and the window stays open.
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
