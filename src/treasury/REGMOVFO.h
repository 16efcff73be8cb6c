// REGMOVFO "Registrazione movimenti fondi": a movement of a reserve fund,
// typed by hand.
#pragma once

#include "treasury/FinestraTesoreria.h"

namespace zp {

class REGMOVFO : public FinestraTesoreria {
    Q_OBJECT

public:
    REGMOVFO();
    QComboBox* Combo1 = nullptr;
    CampoData* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    CampoImporto* text3 = nullptr; // dare
    CampoImporto* Text4 = nullptr; // avere
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Text1_LostFocus();
    void Command1_Click();

};

} // namespace zp
