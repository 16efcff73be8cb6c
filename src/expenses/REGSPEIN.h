// REGSPEIN "Registrazione spese individuali": an expense of one unit,
// charged to its owner and tenant by the item's percentages, with its
// supplier's invoice and, when paid, the payment, cash and account rows.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "expenses/Registrazione.h"

namespace zp {

class REGSPEIN : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGSPEIN();

    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label4 = nullptr; // owner's percentage
    QLabel* Label6 = nullptr; // tenant's percentage
    QLineEdit* Text2 = nullptr;
    CampoImporto* text3 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* Combo200 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo500 = nullptr;
    QLabel* Label14 = nullptr; // owner's name
    QLabel* Label15 = nullptr; // tenant's name
    QString Label17;           // owner's code
    QString Label18;           // tenant's code
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo300 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Combo2_Click();
    void Combo5_Click();
    void Command1_Click();

private:
    void Pagamento();
};

} // namespace zp
