// REGSPECO "Registrazione spese individuali collettive": one individual
// expense of the same amount on each of the units chosen in a list, paid in
// cash; each unit gets its own registration, cash-journal row and charges.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "expenses/Registrazione.h"

#include <QListWidget>

namespace zp {

// The line of a unit in the list: in a supercondominium the building's
// name in 21 characters first; then description 16, staircase 6, floor 6,
// internal number, blanks (30 in a supercondominium, 40 otherwise) and the
// unit's key as the last five characters.
QString RigaUnitaCollettiva(const DatiUnita& unita, const QString& chiave, bool supercondominio,
                            const QString& edificio);

class REGSPECO : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGSPECO();

    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text2 = nullptr;
    CampoImporto* text3 = nullptr;
    QLabel* Label9 = nullptr; // running total
    QLabel* Label13 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QString Label17;
    QString Label18;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    Currency importo_totale;

    void Totale();
    void Command1_Click();
    void Command3_Click();
};

} // namespace zp
