// GENSTRA "Generazione bilancio straordinario": the choice of a budget and
// of its instalment plan (number, first date and the others proposed a
// month apart, equal amounts or percentages, rounding), then the
// generation, trial or definitive.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QComboBox>

namespace zp {

class PianoRate;

class GENSTRA : public FinestraBilancio {
    Q_OBJECT

public:
    GENSTRA();
    QComboBox* Combo2 = nullptr;   // the budget
    PianoRate* piano = nullptr;    // Combo1, Text200, check3, Label/Rata/Perc(1..12)
    QCheckBox* Check1 = nullptr;   // rounding
    QCheckBox* Check2 = nullptr;   // "Definitivo"
    QPushButton* command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Combo2_Click();
    void command1_Click();
};

} // namespace zp
