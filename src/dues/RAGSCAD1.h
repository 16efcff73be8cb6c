// RAGSCAD1 "Inserimento credito precedente gestione nella rata del bilancio
// preventivo": nets the previous-period credits into the budget instalments.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "treasury/FinestraTesoreria.h"


namespace zp {

class RAGSCAD1 : public FinestraTesoreria {
    Q_OBJECT

public:
    RAGSCAD1();
    CampoData* text1 = nullptr;    // "1° Rata"
    CampoData* text1BIS = nullptr; // "2° Rata"
    QLineEdit* text2 = nullptr;    // "Nuova descrizione scadenza:"
    TestoRicco* Text3 = nullptr;    // "Messaggi"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void text1_LostFocus();
    void command1_Click();
};

} // namespace zp
