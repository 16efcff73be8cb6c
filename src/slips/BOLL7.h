// The window "Stampa moduli vari" for a list of persons: the owners, the
// tenants or both of every unit (with the co-owners when asked), chosen in
// two lists of several selections (unit order and name order), and one
// print form filled for each person selected: printed, with an optional
// pause before each copy, or (a visual form) one PDF attachment and one
// e-mail per person.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "slips/StampaModuliPersone.h"
#include "treasury/FinestraTesoreria.h"

class QCheckBox;

namespace zp {

class SelezioneDestinatari;

class BOLL7 : public FinestraTesoreria {
    Q_OBJECT

public:
    BOLL7();

    SelezioneDestinatari* Selezione() const { return selezione_; }
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    CampoData* Text6() const { return text6_; }
    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check3() const { return check3_; }
    QCheckBox* Check9() const { return check9_; }
    QLineEdit* text9() const { return text9_; }
    TestoRicco* TextBox1() const { return textBox1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    SceltaModuliPersone Scelta() const;
    // The codes of the selected lines of the list on screen, in its order.
    QStringList Codici() const;

    void Command1_Click();
    void Text6_LostFocus();

private:
    SelezioneDestinatari* selezione_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    CampoData* text6_;
    QCheckBox* check1_;
    QCheckBox* check3_;
    QCheckBox* check9_;
    QLineEdit* text9_;
    TestoRicco* textBox1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace zp
