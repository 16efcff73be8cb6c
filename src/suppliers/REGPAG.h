// REGPAG "Registrazione pagamenti fornitori": pays in full one or more open
// items of a supplier, from an account or from a fund.
#pragma once

#include "suppliers/FinestraPagamento.h"

namespace zp {

class REGPAG : public FinestraPagamento {
    Q_OBJECT

public:
    REGPAG();

    QLabel* Label3 = nullptr; // total of the items listed
    QLabel* Label7 = nullptr; // total of the items selected
    std::vector<Currency> importi; // what is left to pay on each line
    Currency totale_elencato;
    Currency totale_selezionato;

    void combo1_Click();
    void List1_Click();
    void command1_Click();
};

} // namespace zp
