// REGRA "(precedente) Registrazione ritenuta d'acconto": a withholding on a
// payment to a supplier under the previous procedure, computed from the
// taxable amount and the rate, stored in "mra".
#pragma once

#include "withholding/FinestraRitenute.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zp {

class REGRA : public FinestraTesoreria {
    Q_OBJECT

public:
    REGRA();

    CampoData* text1 = nullptr;             // "Data"
    QComboBox* combo1 = nullptr;            // "Fornitore"
    QComboBox* Combo100 = nullptr;          // the suppliers' codes
    CampoImportoRitenuta* text2 = nullptr;  // "Imp. soggetto a r.a."
    CampoImportoRitenuta* text4 = nullptr;  // "%"
    CampoImportoRitenuta* text5 = nullptr;  // "Ritenuta di acconto"
    CampoImportoRitenuta* text3 = nullptr;  // "Non soggetto a r.a."
    CampoImportoRitenuta* text7 = nullptr;  // "Importo corrisposto"
    QLineEdit* text6 = nullptr;             // "Causale"
    QPushButton* command1 = nullptr;        // "&Registra"
    QPushButton* Command2 = nullptr;        // "&Annulla"

    void ComputeWithholding();
    void text1_LostFocus();
    void command1_Click();
};

} // namespace zp
