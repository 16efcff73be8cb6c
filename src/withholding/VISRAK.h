// VISRAK "Visualizzazione registrazioni ritenute d'acconto": the current
// procedure's registrations between two dates, of one causale or of all,
// with the total of their withholdings; the list copied into the sheet.
#pragma once

#include "withholding/FinestraRitenute.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class VISRAK : public FinestraTesoreria {
    Q_OBJECT

public:
    VISRAK();

    CampoData* Text1 = nullptr;       // "Dalla data:"
    CampoData* Text2 = nullptr;       // "Alla data:"
    QComboBox* Combo801 = nullptr;    // "Causale": blank for every causale
    GrigliaRitenute* Grid1 = nullptr;
    QLabel* Label3 = nullptr;         // the total of the withholdings
    QPushButton* Command2 = nullptr;  // "Carica dati"
    QPushButton* Command1 = nullptr;  // "&Copia nel foglio el."

    void Text1_LostFocus();
    void Text2_LostFocus();
    void Command2_Click();
    void Command1_Click();
};

} // namespace zp
