// The window "Stampa bollettino riepilogativo": one slip for every owner or
// tenant with instalments due between two dates, listing all of them and
// their total, on a text-grid form (its "[50]" line lists them, "[51]" is
// their total), on a visual form or as the postal slip.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QStringList>

class QCheckBox;
class QLabel;

namespace zp {

class BOLL8 : public FinestraTesoreria {
    Q_OBJECT

public:
    BOLL8();

    CampoData* Text1() const { return text1_; }
    CampoData* Text2() const { return text2_; }
    CampoData* Text6() const { return text6_; }
    QComboBox* combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check95() const { return check95_; }
    QComboBox* Combo4() const { return combo4_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    void Check95_Click();
    void Command1_Click();
    void Text6_LostFocus();

private:
    // The checks of "&Stampa", in order; true when the run may start.
    bool Controlla();

    CampoData* text1_;
    CampoData* text2_;
    CampoData* text6_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    QCheckBox* check1_;
    QCheckBox* check95_;
    QComboBox* combo4_;
    QPushButton* command1_;
    QPushButton* command2_;
    QLabel* label6_;
};

// The "pp" codes of every person in the order of the name index.
QStringList Codici_nominativi();

} // namespace zp
