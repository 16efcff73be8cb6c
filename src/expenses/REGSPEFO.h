// REGSPEFO "Registrazione spesa con utilizzo fondo": an expense paid by
// drawing on a reserve fund, with its fund movement, the supplier's invoice
// and payment, and the cash-journal row.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "expenses/Registrazione.h"

namespace zp {

class REGSPEFO : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGSPEFO();

    CampoData* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QComboBox* combo1 = nullptr; // funds
    CampoImporto* text3 = nullptr;
    QComboBox* combo3 = nullptr;
    QComboBox* Combo300 = nullptr;
    QRadioButton* Option2 = nullptr; // "Contanti"
    QRadioButton* Option3 = nullptr; // "Conto corrente"
    QLabel* Label11 = nullptr;
    QLineEdit* text4 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QLabel* Label4 = nullptr; // "NON UTILIZZATO"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();
    Registrazione Componi(const QString& data) const;

private:
    void Pagamento();
};

} // namespace zp
