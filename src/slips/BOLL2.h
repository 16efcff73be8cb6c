// BOLL2 "Stampa bollettini (singola scadenza selezionata)": the slip of one
// open due date of one person, on a text-grid or visual print form or as
// the postal slip.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace zp {

class CampoData;
struct DatiScadenza;

// The heading over the list of due dates.
QString IntestazioneScadenzeBollettino(bool supercondominio);

// True when a ledger row is listed as an open due date: a kind up to 8 (not
// netted), not paid, with an amount due.
bool ScadenzaApertaBollettino(const DatiScadenza& scadenza);

class BOLL2 : public FinestraBilancio {
    Q_OBJECT

public:
    BOLL2();

    QLabel* Label4 = nullptr;
    QComboBox* combo1 = nullptr;    // names
    QComboBox* combo100 = nullptr;  // codes, hidden
    QLabel* Label1 = nullptr;       // heading of the list
    QListWidget* List1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;    // print forms
    QLabel* Label2 = nullptr;
    QComboBox* Combo3 = nullptr;    // copies
    QLabel* Label6 = nullptr;
    CampoData* text6 = nullptr;     // issue date
    QCheckBox* Check95 = nullptr;   // "Conto corrente postale"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void combo1_Click();
    void Check95_Click();
    void text6_LostFocus();
    void command1_Click();
};

} // namespace zp
