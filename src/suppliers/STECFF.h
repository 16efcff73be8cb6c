// STECFF "Stampa estratto conto fornitore": the printed statement of a
// supplier up to a chosen day.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "treasury/RigheTesoreria.h"

namespace zp {

class STECFF : public FinestraTesoreria {
    Q_OBJECT

public:
    STECFF();

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    CampoData* Text2 = nullptr;  // "Scadenze fino al:"
    QCheckBox* Check1 = nullptr; // "Anteprima di stampa"
    QPushButton* Command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Text2_LostFocus();
    // The statement of the supplier chosen; empty when none is chosen.
    Documento Estratto();
    void Command1_Click();
};

} // namespace zp
