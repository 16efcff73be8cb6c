// REGSCAFO "Registrazione manuale scadenza fornitore": an amount owed to a
// supplier on a date, entered by hand as an open item of his ledger.
#pragma once

#include "suppliers/FinestraScadenzaManuale.h"

namespace zp {

class REGSCAFO : public FinestraScadenzaManuale {
    Q_OBJECT

public:
    REGSCAFO();

    void Text1_LostFocus() override;
    void Command1_Click() override;
};

} // namespace zp
