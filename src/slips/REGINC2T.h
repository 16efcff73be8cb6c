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

    void Combo1_Click() override;
    void Command1_Click() override;

protected:
    // A line is chosen by the tick in its box.
    bool RigaScelta(int riga) const override;
};

} // namespace zp
