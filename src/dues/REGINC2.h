// REGINC2 "Registrazione incasso": the receipt of several dues of one
// person at once.
#pragma once

#include "dues/FinestraIncassoPersona.h"

#include <vector>

namespace zp {

class REGINC2 : public FinestraIncassoPersona {
    Q_OBJECT

public:
    REGINC2();
    QLabel* Label3 = nullptr; // total of the list
    QLabel* Label7 = nullptr; // total of the selection

    // The amount on each line of the list, by position.
    std::vector<Currency> importi_elenco;

    void Combo1_Click() override;
    void List1_Click();
    void Command1_Click() override;

protected:
    // A window built on this one (the receipts with their slip).
    REGINC2(const char* nome, const QString& titolo);
    // True when line `riga` of the list is chosen for the receipt: here a
    // selected line.
    virtual bool RigaScelta(int riga) const;
};

} // namespace zp
