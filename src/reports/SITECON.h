// SITECON "Situazione economica/patrimoniale": the period's economic and
// patrimonial situation on one screen, refreshed and printed on request.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QListWidget>

namespace zp {

class SITECON : public FinestraBilancio {
    Q_OBJECT

public:
    SITECON();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Stampa"
    QPushButton* Command2 = nullptr; // "Aggi&orna"
    QPushButton* Command3 = nullptr; // "&Annulla"

    void Calcola_situazione();
    // Prints the lines shown, without computing them again.
    void Command1_Click();
};

} // namespace zp
