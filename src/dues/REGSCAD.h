// REGSCAD "Registrazione manuale saldo precedente gestione": the balance a
// unit's owner or tenant carried over from the previous period.
#pragma once

#include "dues/FinestraRigaManuale.h"

#include <QRadioButton>

namespace zp {

class REGSCAD : public FinestraRigaManuale {
    Q_OBJECT

public:
    REGSCAD();
    CampoData* Text1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Proprietario"
    QRadioButton* Option2 = nullptr; // "Inquilino"
    QLabel* Label2 = nullptr;        // owner's name
    QLabel* Label4 = nullptr;        // tenant's name
    QString Label6;                  // owner's code
    QString Label7;                  // tenant's code
    QLineEdit* Text2 = nullptr;
    CampoImporto* text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Text1_LostFocus();
    void Combo1_Click();
    void Command1_Click();

private:
    void SvuotaPersone();
};

} // namespace zp
