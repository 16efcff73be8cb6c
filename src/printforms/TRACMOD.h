// TRACMOD "Stampa tracciato per modulo": prints the alignment grid of the
// text-grid print forms, numbered lines and columns to lay against a
// pre-printed slip or receipt paper, straight to the printer.
#pragma once

#include "printforms/FinestraModuloTesto.h"

class QPushButton;

namespace zp {

class TRACMOD : public FinestraModuloTesto {
    Q_OBJECT

public:
    TRACMOD();

    CampoNumeroModulo* Text1 = nullptr;  // "Numero di righe:"
    CampoNumeroModulo* text2 = nullptr;  // "Numero di colonne:"
    QPushButton* command1 = nullptr;     // "OK"
    QPushButton* Command2 = nullptr;     // "&Annulla"

    // Prints the grid and closes the window; with no lines asked nothing
    // happens and the window stays open.
    void command1_Click();
};

} // namespace zp
