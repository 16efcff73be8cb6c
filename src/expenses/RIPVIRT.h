// RIPVIRT "Ripartitore virtuale spesa": allocates a typed amount of an
// expense item to the units as a registration would, and shows every unit's
// owner's and tenant's share in the spreadsheet; nothing is registered.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QComboBox>
#include <QLabel>

namespace zp {

class CampoImporto;

class RIPVIRT : public FinestraBilancio {
    Q_OBJECT

public:
    RIPVIRT();

    QLabel* Label2 = nullptr;  // "Voce di spesa"
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;  // "Tabella"
    QLabel* Label4 = nullptr;  // the item's table
    QLabel* Label7 = nullptr;  // "Ripartizione"
    QLabel* Label6 = nullptr;  // the item's scope
    QLabel* Label9 = nullptr;  // "Edificio"
    QComboBox* combo2 = nullptr;
    QComboBox* Combo200 = nullptr; // hidden: the building codes
    QLabel* Label8 = nullptr;  // "Importo"
    CampoImporto* text3 = nullptr;
    QPushButton* command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    // The items to allocate, by description (also Ctrl+A in the list).
    void Riempi_voci();
    // The choice of an item: its table and, in a supercondominium, its scope.
    void Combo1_Click();
    void command1_Click();

private:
    QString voce_mostrata_; // the item whose table and scope the labels show
};

} // namespace zp
