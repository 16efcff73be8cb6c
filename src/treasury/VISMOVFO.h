// VISMOVFO "Movimenti fondo": the movements of a chosen fund as lines of a
// list, with the previous balance, the totals and the resulting balance.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

class VISMOVFO : public FinestraTesoreria {
    Q_OBJECT

public:
    VISMOVFO();
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label11 = nullptr; // column heading
    QListWidget* List1 = nullptr;
    // Captions "Saldo prec.:", "Dare:", "Avere:", "Saldo:" and their values.
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;

    void Combo1_Click();
};

} // namespace zp
