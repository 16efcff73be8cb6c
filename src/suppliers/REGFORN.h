// REGFORN "Registrazione fornitore": a new supplier of the current period,
// with its code from the counter "conto". The window stays open after each
// registration, ready for the next supplier.
#pragma once

#include "suppliers/FinestraFornitori.h"

namespace zp {

class REGFORN : public FinestraTesoreria {
    Q_OBJECT

public:
    REGFORN();

    CampiFornitore campi;
    QPushButton* command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
    // Leaving the name field: warns when the name is registered already.
    void Text1_LostFocus();

};

} // namespace zp
