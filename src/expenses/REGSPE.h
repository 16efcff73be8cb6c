// REGSPE "Registrazione spese con ripartizione tabellare": an expense that
// the final balance allocates to the units by its item's table, with its
// supplier's invoice and, when paid, the payment, cash and account rows.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "expenses/Registrazione.h"

namespace zp {

class REGSPE : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGSPE();

    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label4 = nullptr; // the item's table
    QLabel* Label6 = nullptr; // the item's scope
    QLabel* Label7 = nullptr; // "Ripartizione"
    CampoImporto* text3 = nullptr;
    QLabel* Label9 = nullptr; // "Edificio"
    QComboBox* combo2 = nullptr;
    QComboBox* Combo200 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo300 = nullptr;
    QRadioButton* Option1 = nullptr; // "Non pagato"
    QRadioButton* Option3 = nullptr; // "Pagato con c/c"
    QLabel* Label11 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();

    // The registration the fields describe, once the checks have passed
    // (the date "yyyymmdd" given).
    Registrazione Componi(const QString& data) const;

private:
    void Pagamento();
    void Azzera();
};

} // namespace zp
