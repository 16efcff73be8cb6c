// REGMOVCC "Registrazione movimenti conto corrente": a deposit into or a
// withdrawal from an account, typed by hand.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QRadioButton>

namespace zp {

class REGMOVCC : public FinestraTesoreria {
    Q_OBJECT

public:
    REGMOVCC();
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    QLabel* Label4 = nullptr;      // "Dare"
    QLabel* Label5 = nullptr;      // "Avere"
    CampoData* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    CampoImporto* text3 = nullptr; // dare
    CampoImporto* Text4 = nullptr; // avere
    QRadioButton* Option1 = nullptr; // "Versamento"
    QRadioButton* Option2 = nullptr; // "Prelevamento"
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Option1_Click();
    void Option2_Click();
    void Text1_LostFocus();
    void Command1_Click();
};

} // namespace zp
