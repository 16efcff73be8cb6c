// SITSCAFF3 "Situazione generale pagamenti fornitori": the payment situation
// of the suppliers of every condominium at its last period, sorted by
// supplier name, copied to the spreadsheet on request.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/SituazioniFornitori.h"

namespace zp {

class SITSCAFF3 : public FinestraTesoreria {
    Q_OBJECT

public:
    SITSCAFF3();

    QTableWidget* Grid1 = nullptr;
    QPushButton* Command1 = nullptr; // "Carica nel foglio"
    QPushButton* Command3 = nullptr; // "&Annulla"

    // The rows in the grid, a supplier's neighbouring names merged.
    void ordinades(const std::vector<RigaSituazioneGenerale>& righe);
    void Command1_Click();
};

} // namespace zp
