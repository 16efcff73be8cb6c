// SITSCAFF2 "Situazione pagamenti fornitori": each supplier's total due,
// total paid and balance, with the grand totals; printed or copied to the
// spreadsheet.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/SituazioniFornitori.h"

namespace zp {

class SITSCAFF2 : public FinestraTesoreria {
    Q_OBJECT

public:
    SITSCAFF2();

    QTableWidget* XPLV1 = nullptr;
    QLabel* Label20 = nullptr; // total due
    QLabel* Label21 = nullptr; // total paid
    QLabel* Label22 = nullptr; // balance
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr; // "Carica  nel foglio"
    QPushButton* Command2 = nullptr; // "&Stampa"
    QPushButton* Command3 = nullptr; // "&Annulla"
    SituazionePagamenti situazione;

    void Calcola();
    void Command1_Click();
    void Command2_Click();
};

} // namespace zp
