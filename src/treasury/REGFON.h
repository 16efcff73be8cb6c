// REGFON "Registrazione fondo": a new reserve fund with its previous-period
// balance; the fund is known by its description, which is its key.
#pragma once

#include "treasury/FinestraTesoreria.h"

namespace zp {

class REGFON : public FinestraTesoreria {
    Q_OBJECT

public:
    REGFON();
    QLineEdit* Text1 = nullptr;     // description
    CampoImporto* Text2 = nullptr;  // previous-period balance
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
    void Text1_LostFocus();

};

} // namespace zp
