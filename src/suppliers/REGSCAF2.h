// REGSCAF2 "Registrazione manuale saldo prec. gestione fornitore": a
// supplier's balance carried from the previous period, entered by hand as a
// signed row of his ledger.
#pragma once

#include "suppliers/FinestraScadenzaManuale.h"

namespace zp {

class REGSCAF2 : public FinestraScadenzaManuale {
    Q_OBJECT

public:
    REGSCAF2();

    void Text1_LostFocus() override;
    void Command1_Click() override;
};

} // namespace zp
