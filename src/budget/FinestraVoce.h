// The form of an expense item shared by its registration (REGSPESE) and its
// change (VARSPESE): the same fields, checks and record in both windows.
#pragma once

#include "budget/FinestraBilancio.h"
#include "budget/VociSpesa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace zp {

// The fields both windows share and the handlers of the boxes and the
// percentages.
class FinestraVoce : public FinestraBilancio {
    Q_OBJECT

public:
    FinestraVoce(const char* nome, const QString& titolo);

    QComboBox* combo1 = nullptr;   // category
    QComboBox* Combo2 = nullptr;   // table, by description
    QComboBox* combo200 = nullptr; // hidden: the table codes
    QRadioButton* Option1 = nullptr; // "Singolo edificio"
    QRadioButton* Option2 = nullptr; // "Supercondominio"
    QRadioButton* Option3 = nullptr; // "Proporzionale al tempo di permanenza"
    QRadioButton* Option4 = nullptr; // "Secondo la data di registrazione"
    QCheckBox* Check1 = nullptr;   // individual
    QCheckBox* Check2 = nullptr;   // credit
    CampoNumero* text2 = nullptr;  // % owner
    CampoNumero* text3 = nullptr;  // % tenant
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Check1_Click();
    void Check2_Click();
    void text2_LostFocus();
    void text3_LostFocus();

protected:
    // Rows 0..: the description control first, then the shared fields.
    void Componi(QWidget* descrizione, QWidget* sotto = nullptr);
    // Tab in the order of the form, the description first.
    void OrdinaTabulazione(QWidget* descrizione, QWidget* sotto);
    // The form as typed, with the given description.
    ModuloVoce Modulo(const QString& descrizione) const;
    // Checks 2 to 7 (and 1 with `con_descrizione`); a failure shows its
    // message and gives false.
    bool Controlla(const ModuloVoce& m, bool con_descrizione);
    void RiempiTabelle();
    void RiempiCategorie();
};

} // namespace zp
