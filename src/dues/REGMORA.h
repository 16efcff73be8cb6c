// REGMORA "Registrazione interessi di mora": late-payment interest charged
// on one unpaid due.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QListWidget>

#include <optional>

namespace zp {

class REGMORA : public FinestraTesoreria {
    Q_OBJECT

public:
    REGMORA();
    QComboBox* combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    CampoData* text5 = nullptr; // cut-off date of the list
    QLabel* Label1 = nullptr;   // heading of the list
    QListWidget* List1 = nullptr;
    CampoImporto* text10 = nullptr; // "Importo scadenza"
    QLabel* Label9 = nullptr;       // due date
    CampoNumero* text6 = nullptr;   // "%(anno)"
    CampoData* text1 = nullptr;     // "Fino alla data"
    CampoImporto* text2 = nullptr;  // "Importo interessi": the amount registered
    QComboBox* combo2 = nullptr;    // "Voce di spesa"
    QLineEdit* text3 = nullptr;     // "Descrizione contabile"
    QLineEdit* text4 = nullptr;     // "Descrizione scadenza interessi"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void combo1_Click();
    void List1_Click();
    void text1_LostFocus();
    void text5_LostFocus();
    void text6_LostFocus();
    void Calcola_interessi();
    void command1_Click();
    void RiempiVoci();

private:
    // The rate typed, none while its text is no rate.
    std::optional<double> Tasso() const;
};

} // namespace zp
