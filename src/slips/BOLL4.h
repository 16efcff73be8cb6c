// The window "Stampa ricevuta incasso (inserimento dati manuale)": a receipt
// or slip for one owner or tenant printed from typed data.
#pragma once

#include "slips/RicevutaManuale.h"
#include "treasury/FinestraTesoreria.h"

namespace zp {

class BOLL4 : public FinestraTesoreria {
    Q_OBJECT

public:
    BOLL4();

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo100() const { return combo100_; }
    QLineEdit* Text1() const { return text1_; }
    CampoImporto* Text2() const { return text2_; }
    CampoData* Text6() const { return text6_; }
    QComboBox* combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    DatiRicevutaManuale Ricevuta() const;

    void Command1_Click();
    void Text6_LostFocus();

private:
    QComboBox* combo1_;
    QComboBox* combo100_;
    QLineEdit* text1_;
    CampoImporto* text2_;
    CampoData* text6_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace zp
