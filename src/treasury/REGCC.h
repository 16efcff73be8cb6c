// REGCC "Registrazione conto corrente": a new bank account under the next
// number of the counter "conto".
#pragma once

#include "treasury/FinestraTesoreria.h"
#include "treasury/ModuloConto.h"

namespace zp {

class REGCC : public FinestraTesoreria {
    Q_OBJECT

public:
    REGCC();
    ModuloConto modulo;
    QPushButton* command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
    void Text1_LostFocus();

};

} // namespace zp
