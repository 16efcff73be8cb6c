// STARA "Riepilogo ritenute d'acconto": for a year, one sheet row per
// supplier with his personal data and the sums of his registrations of the
// previous procedure, and the totals.
#pragma once

#include "withholding/FinestraRitenute.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class STARA : public FinestraTesoreria {
    Q_OBJECT

public:
    STARA();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;      // the year: digits only, at most 4
    QComboBox* Combo1 = nullptr;     // hidden: name, 30 blanks, code (the last 5 characters)
    QPushButton* Command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Command1_Click();
};

} // namespace zp
