// VARCASSA "Saldo cassa precedente gestione": the cash balance carried in
// from the previous period.
#pragma once

#include "treasury/FinestraTesoreria.h"

namespace zp {

class VARCASSA : public FinestraTesoreria {
    Q_OBJECT

public:
    VARCASSA();
    CampoImporto* Text1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Registra": saves and closes
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Command1_Click();
};

} // namespace zp
