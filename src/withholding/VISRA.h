// VISRA "(precedente) Visualizzazione registrazioni ritenute d'acconto": the
// previous procedure's registrations from a date on, with the total of
// their withholdings; the list copied into the sheet as texts.
#pragma once

#include "withholding/FinestraRitenute.h"

class QLabel;
class QPushButton;

namespace zp {

class VISRA : public FinestraTesoreria {
    Q_OBJECT

public:
    VISRA();

    CampoData* Text1 = nullptr;      // "Dalla data:"
    GrigliaRitenute* Grid1 = nullptr;
    QLabel* Label3 = nullptr;        // the total of the withholdings
    QPushButton* Command1 = nullptr; // "&Copia nel foglio el."

    // Leaving the date fills the list.
    void Text1_LostFocus();
    void Carica();
    void Command1_Click();
};

} // namespace zp
