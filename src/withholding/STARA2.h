// STARA2 "Stampa certificazione ritenuta d'acconto": for a year, the
// certificate of the payments subject to withholding of one supplier or of
// every supplier, one print document each.
#pragma once

#include "withholding/FinestraRitenute.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zp {

class STARA2 : public FinestraTesoreria {
    Q_OBJECT

public:
    STARA2();

    QLabel* Label2 = nullptr;           // "Anno:"
    QLineEdit* Text1 = nullptr;         // the year
    QRadioButton* Option1 = nullptr;    // "Singolo fornitore"
    QRadioButton* Option2 = nullptr;    // "Tutti i fornitori"
    QLabel* Label4 = nullptr;           // "Fornitore"
    QComboBox* Combo1 = nullptr;        // the suppliers' names
    QComboBox* Combo100 = nullptr;      // their codes
    QLabel* Label1 = nullptr;           // "Note"
    std::array<QLineEdit*, 5> Text2{};  // Text2(1) to Text2(5), the note lines
    QCheckBox* Check1 = nullptr;        // "Anteprima di stampa"
    QPushButton* Command1 = nullptr;    // "OK"
    QPushButton* Command2 = nullptr;    // "&Annulla"

    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
};

} // namespace zp
