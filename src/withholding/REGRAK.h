// REGRAK "Registrazione ritenuta d'acconto": a withholding on a payment to a
// supplier under the current procedure, with its causale of the
// "Certificazione Unica", stored in "Kra".
#pragma once

#include "withholding/FinestraRitenute.h"

class QComboBox;
class QPushButton;

namespace zp {

class REGRAK : public FinestraTesoreria {
    Q_OBJECT

public:
    REGRAK();

    CampoData* text1 = nullptr;               // "Data"
    QComboBox* combo1 = nullptr;              // "Fornitore"
    QComboBox* Combo100 = nullptr;            // the suppliers' codes
    QComboBox* Combo801 = nullptr;            // "Causale"
    CampoImportoRitenuta* Text804 = nullptr;  // "Ammontare lordo corrisposto"
    CampoImportoRitenuta* Text805 = nullptr;  // "Somme non soggette per regime convenz."
    CampoImportoRitenuta* Text807 = nullptr;  // "Altre somme non soggette"
    QComboBox* Combo806 = nullptr;            // "Codice"
    CampoImportoRitenuta* Text808 = nullptr;  // "Imponibile"
    CampoImportoRitenuta* Text809 = nullptr;  // "Ritenute a titolo di acconto"
    QPushButton* command1 = nullptr;          // "&Registra"
    QPushButton* Command2 = nullptr;          // "&Annulla"

    void ComputeTaxable();
    void text1_LostFocus();
    void command1_Click();
};

} // namespace zp
