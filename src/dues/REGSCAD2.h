// REGSCAD2 "Registrazione manuale scadenza": one due (or credit) typed by
// hand for a unit's current or previous owner or tenant.
#pragma once

#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QRadioButton>

#include <utility>
#include <vector>

namespace zp {

// The heading of the list of units.
QString IntestazioneElencoUnita(bool supercondominio);
// The condominium's units, building by building, unit by unit: the key and
// the line of the list (building 21, description 16, staircase 6, floor 6,
// interior).
std::vector<std::pair<QString, QString>> ElencoUnitaCondominio();

class REGSCAD2 : public FinestraTesoreria {
    Q_OBJECT

public:
    REGSCAD2();
    CampoData* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    CampoImporto* text3 = nullptr;
    QLabel* Label13 = nullptr; // heading of the unit list
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QRadioButton* Option1 = nullptr; // current owner
    QRadioButton* Option2 = nullptr; // current tenant
    QRadioButton* Option3 = nullptr; // previous owner
    QRadioButton* Option4 = nullptr; // previous tenant
    QLabel* Nomi[4] = {};            // the names beside the options
    QString Codici[4];               // their codes
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void text1_LostFocus();
    void Combo1_Click();
    void command1_Click();

private:
    void SvuotaPersone();
};

} // namespace zp
