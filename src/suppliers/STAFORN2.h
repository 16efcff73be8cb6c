// STAFORN2 "Elenco fornitori con fatturato maggiore di ..": the suppliers
// whose amounts due in a calendar year exceed an amount, into the
// spreadsheet.
#pragma once

#include "suppliers/FinestraFornitori.h"

namespace zp {

class STAFORN2 : public FinestraTesoreria {
    Q_OBJECT

public:
    STAFORN2();

    QLineEdit* Text1 = nullptr;    // "Anno fiscale:"
    CampoImporto* Text2 = nullptr; // "Maggiore di:"
    QComboBox* combo2 = nullptr;   // a further period, by description
    QComboBox* Combo200 = nullptr; // its code
    QPushButton* command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
    void Elenco_fatturato_foglio(const QString& altra_gestione);
};

} // namespace zp
