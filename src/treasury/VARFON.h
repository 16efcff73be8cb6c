// VARFON "Variazione fondo": changes a fund's previous-period balance, or
// deletes a fund that has no movement and no balance.
#pragma once

#include "treasury/FinestraTesoreria.h"

namespace zp {

class VARFON : public FinestraTesoreria {
    Q_OBJECT

public:
    VARFON();
    QComboBox* Combo1 = nullptr;
    CampoImporto* Text2 = nullptr;
    QPushButton* command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"
    QPushButton* Command3 = nullptr; // "&Elimina"

    void Combo1_Click();
    void command1_Click();
    void Command3_Click();

private:
    QString fondo_; // the fund whose balance Text2 shows
    double saldo_mostrato_ = 0; // its previous-period balance as read when chosen
};

} // namespace zp
