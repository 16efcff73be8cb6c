// REGINC3 "Registrazione acconto": a down payment on one open due.
#pragma once

#include "dues/FinestraIncassoPersona.h"

namespace zp {

class REGINC3 : public FinestraIncassoPersona {
    Q_OBJECT

public:
    REGINC3();
    CampoImporto* Text2 = nullptr; // "Importo incassato:"
    QLineEdit* text3 = nullptr;    // "Descrizione:"

    void Combo1_Click() override;
    void Command1_Click() override;
};

} // namespace zp
