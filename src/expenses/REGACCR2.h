// REGACCR2 "Registrazione accrediti individuali": a credit to the people of
// one unit, split between owner and tenant by the item's percentages, with
// its cash-journal row on the side the user chooses.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "expenses/Registrazione.h"

namespace zp {

class REGACCR2 : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGACCR2();

    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text2 = nullptr;
    CampoImporto* text3 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* Combo100 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo500 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QString Label17;
    QString Label18;
    QRadioButton* Option1 = nullptr; // cash in
    QRadioButton* Option2 = nullptr; // cash out
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Combo2_Click();
    void Combo5_Click();
    void Command1_Click();
};

} // namespace zp
