// SITSCAFF "Scadenze non pagate fornitori": the open items between two
// dates with what is left to pay on each, in a grid, printed or copied to
// the spreadsheet.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/SituazioniFornitori.h"

namespace zp {

class SITSCAFF : public FinestraTesoreria {
    Q_OBJECT

public:
    SITSCAFF();

    CampoData* Text1 = nullptr; // "Dalla data:"
    CampoData* Text2 = nullptr; // "Alla data:"
    QTableWidget* Grid1 = nullptr;
    QLabel* Label20 = nullptr;  // the total
    QCheckBox* Check1 = nullptr; // "Anteprima di stampa"
    QPushButton* Command1 = nullptr; // "Carica nel foglio"
    QPushButton* Command2 = nullptr; // "&Stampa"
    QPushButton* Command3 = nullptr; // "&Annulla"

    void Riempi_griglia();
    void Text2_LostFocus();
    void Command1_Click();
    void Command2_Click();

    static const std::vector<ColonnaGriglia>& Colonne();
};

} // namespace zp
