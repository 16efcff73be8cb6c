// REGSPESE "Registrazione voce di spesa (o voce di accredito)": a new
// expense or credit item of the current condominium.
#pragma once

#include "budget/FinestraVoce.h"

namespace zp {

class REGSPESE : public FinestraVoce {
    Q_OBJECT

public:
    REGSPESE();
    QLineEdit* text1 = nullptr;    // description
    QListWidget* List1 = nullptr;  // items already registered

    void command1_Click();
    void text1_LostFocus();

};

} // namespace zp
