// STASPE "Stampa rendiconto spese": the statement of the period's expenses
// by item, by table or analytic, printed, previewed or put into the sheet.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zp {

class STASPE : public FinestraBilancio {
    Q_OBJECT

public:
    STASPE();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;       // the heading
    QRadioButton* Option1 = nullptr;  // "Voce di spesa"
    QRadioButton* Option2 = nullptr;  // "Tabella"
    QCheckBox* Check2 = nullptr;      // analytic statement
    QCheckBox* Check1 = nullptr;      // print preview
    QCheckBox* Check3 = nullptr;      // into the spreadsheet
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "&Annulla"

    // Preview and spreadsheet exclude each other; the analytic statement
    // exists only by item.
    void Check1_Click();
    void Check3_Click();
    void Check2_Click();
    // Builds the chosen output.
    void Command1_Click();
};

} // namespace zp
