// REGACCR "Registrazione accrediti con ripartizione tabellare": a credit
// allocated to the units by its item's table, with its cash-journal row on
// the side the user chooses.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "expenses/Registrazione.h"

namespace zp {

class REGACCR : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGACCR();

    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    CampoImporto* text3 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* Combo100 = nullptr;
    QRadioButton* Option1 = nullptr; // cash in
    QRadioButton* Option2 = nullptr; // cash out
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();
    Registrazione Componi(const QString& data) const;
};

} // namespace zp
