// STAACCR "Stampa accrediti": the credits of the period by item and
// category, printed, previewed or put into the sheet.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace zp {

class STAACCR : public FinestraBilancio {
    Q_OBJECT

public:
    STAACCR();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr; // "Anteprima di stampa"
    QCheckBox* Check3 = nullptr; // "Carica dati nel foglio elettronico"
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Check1_Click();
    void Check3_Click();
    void Command1_Click();
};

} // namespace zp
