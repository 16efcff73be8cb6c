// REGINC2T "Registrazione incasso e stampa bollettino": the receipt of
// several dues of one person at once, with their slips.
#pragma once

#include "dues/REGINC2.h"

namespace zp {

class REGINC2T : public REGINC2 {
    Q_OBJECT

public:
    REGINC2T();
    QComboBox* Combo2 = nullptr; // print form
    QComboBox* Combo3 = nullptr; // copies, "1" to "9"

    void Command1_Click() override;
};

} // namespace zp
