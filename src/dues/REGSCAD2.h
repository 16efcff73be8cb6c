// REGSCAD2 "Registrazione manuale scadenza": one due (or credit) typed by
// hand for a unit's current or previous owner or tenant.
#pragma once

#include "dues/FinestraRigaManuale.h"

#include <QRadioButton>

namespace zp {

class REGSCAD2 : public FinestraRigaManuale {
    Q_OBJECT

public:
    REGSCAD2();
    CampoData* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    CampoImporto* text3 = nullptr;
    QRadioButton* Option1 = nullptr; // current owner
    QRadioButton* Option2 = nullptr; // current tenant
    QRadioButton* Option3 = nullptr; // previous owner
    QRadioButton* Option4 = nullptr; // previous tenant
    QLabel* Nomi[4] = {};            // the names beside the options
    QString Codici[4];               // their codes
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void text1_LostFocus();
    void Combo1_Click();
    void command1_Click();

private:
    void SvuotaPersone();
};

} // namespace zp
