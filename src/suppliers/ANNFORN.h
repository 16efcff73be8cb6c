// ANNFORN "Annullamento fornitore": deletes a supplier that no ledger row
// and no registration of the period names, nor any withholding of the
// condominium.
#pragma once

#include "suppliers/FinestraFornitori.h"

namespace zp {

class ANNFORN : public FinestraTesoreria {
    Q_OBJECT

public:
    ANNFORN();

    QComboBox* combo1 = nullptr;   // names
    QComboBox* combo100 = nullptr; // codes, hidden
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
};

} // namespace zp
