// BOLL1 "Stampa bollettini": payment slips for the due dates of the ledger
// of one kind (ordinary instalments, the instalments of one extraordinary
// budget, individual charges of one description and date, previous-period
// balances), all of them or those of one date, one slip per due date (by
// person or by unit) or one per person with all his due dates, on a
// text-grid or visual print form or as the postal slip.
#pragma once

#include "budget/FinestraBilancio.h"
#include "slips/SelezioneScadenze.h"
#include "slips/StampaBollettini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

namespace zp {

class CampoData;

class BOLL1 : public FinestraBilancio {
    Q_OBJECT

public:
    BOLL1();

    QRadioButton* option1 = nullptr;  // "Bilancio preventivo"
    QRadioButton* Option5 = nullptr;  // "Tutte le rate"
    QRadioButton* Option6 = nullptr;  // "Solo la rata del:"
    CampoData* text1 = nullptr;
    QRadioButton* option2 = nullptr;  // "Bilancio straordinario"
    QComboBox* combo1 = nullptr;      // extraordinary budgets
    QRadioButton* option7 = nullptr;
    QRadioButton* option8 = nullptr;
    CampoData* text2 = nullptr;
    QRadioButton* option3 = nullptr;  // "Spese individuali"
    QLabel* Label1 = nullptr;
    QLineEdit* text3 = nullptr;       // description of the charges
    QLabel* Label2 = nullptr;
    CampoData* text4 = nullptr;
    QRadioButton* option4 = nullptr;  // "Saldo precedente gestione"
    QRadioButton* option9 = nullptr;
    QRadioButton* option10 = nullptr;
    CampoData* text5 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* combo2 = nullptr;      // print forms
    QLabel* Label5 = nullptr;
    QComboBox* Combo3 = nullptr;      // copies
    QLabel* Label4 = nullptr;
    CampoData* text6 = nullptr;       // issue date
    QRadioButton* option11 = nullptr; // "Nominativo"
    QRadioButton* option12 = nullptr; // "Unità"
    QCheckBox* Check95 = nullptr;     // "Conto corrente postale"
    QCheckBox* Check1 = nullptr;      // "Pausa fra bollettini "
    QCheckBox* Check2 = nullptr;      // one slip per person
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QComboBox* Combo4 = nullptr;      // every person, name order (hidden)

    // The selection of the last "&Stampa" (one slip per due date).
    const std::vector<ScadenzaSelezionataPerSlip>& Selezione() const { return selezione_; }

    void Abilita();
    void Check95_Click();
    void command1_Click();
    CriteriSelezione Criteri() const;
    SceltaBollettini Scelta() const;

private:
    void DataLasciata(CampoData* campo);
    void DataEmissioneLasciata();
    bool Controlla();

    std::vector<ScadenzaSelezionataPerSlip> selezione_;
};

} // namespace zp
