// INSALDO "Inserimento saldo fornitore precedente gestione come scadenza":
// turns the previous-period balances kept in the supplier records into
// rows of the ledger, once.
#pragma once

#include "suppliers/FinestraFornitori.h"

namespace zp {

class INSALDO : public FinestraTesoreria {
    Q_OBJECT

public:
    INSALDO();

    QLabel* Label1 = nullptr; // the explanation
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Command1_Click();
};

} // namespace zp
