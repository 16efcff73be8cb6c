// REGPAG2 "Registrazione pagamento fornitore (pagamento parziale)": a
// payment on account of one open item of a supplier.
#pragma once

#include "suppliers/FinestraPagamento.h"

namespace zp {

class REGPAG2 : public FinestraPagamento {
    Q_OBJECT

public:
    REGPAG2();

    CampoImporto* text2 = nullptr; // the amount paid

    void combo1_Click();
    void command1_Click();
};

} // namespace zp
