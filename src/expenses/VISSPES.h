// VISSPES "Visualizzazione spese": the expenses of the period in date order
// with their item, table and supplier, the total of the amounts, and the
// same detail written to the spreadsheet.
#pragma once

#include "budget/FinestraBilancio.h"
#include "expenses/VistaSpese.h"

#include <QLabel>

class QTableWidget;

namespace zp {

class VISSPES : public FinestraBilancio {
    Q_OBJECT

public:
    VISSPES();

    QTableWidget* Grid1 = nullptr;
    QLabel* Label1 = nullptr; // "Totale:"
    QLabel* Label2 = nullptr; // the total
    QPushButton* Command1 = nullptr; // "&Carica nel foglio elettronico"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Carica_spese();
    void Foglio_spese();
};

} // namespace zp
