// The window "Stampa moduli vari" for one person: any print form filled with
// the data of one owner or tenant and of the condominium, printed, or (a
// visual form) saved as PDF files and handed to the mail program.
#pragma once

#include "slips/StampaModuliPersone.h"
#include "treasury/FinestraTesoreria.h"

class QCheckBox;

namespace zp {

class BOLL6 : public FinestraTesoreria {
    Q_OBJECT

public:
    BOLL6();

    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo100() const { return combo100_; }
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    CampoData* Text6() const { return text6_; }
    QCheckBox* Check97() const { return check97_; }
    QCheckBox* Check3() const { return check3_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // The person's code at the position of the name chosen; empty when no
    // name of the list is chosen.
    QString Codice_scelto() const;
    SceltaModuliPersone Scelta() const;

    void Check97_Click();
    void Command1_Click();
    void Text6_LostFocus();

private:
    QComboBox* combo1_;
    QComboBox* combo100_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    CampoData* text6_;
    QCheckBox* check97_;
    QCheckBox* check3_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace zp
