// BOLL3 "Stampa ricevuta incasso": the receipt of the due date whose number
// (its "sd" key, printed on every slip) is typed, on a text-grid or visual
// print form.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zp {

class CampoData;

class BOLL3 : public FinestraBilancio {
    Q_OBJECT

public:
    BOLL3();

    QLabel* Label1 = nullptr;
    QLineEdit* text2 = nullptr;     // "Riferimento", at most eight digits
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;       // name
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;       // staircase, floor, flat
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;       // building (supercondominium)
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;       // description
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;      // amount
    QLabel* Label13 = nullptr;
    QComboBox* Combo2 = nullptr;    // print forms
    QLabel* Label14 = nullptr;
    QComboBox* Combo3 = nullptr;    // copies
    QLabel* Label15 = nullptr;
    CampoData* text6 = nullptr;     // issue date
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The due date's number: the reference with eight digits.
    QString NumeroScadenza() const;

    void text2_GotFocus();
    void text2_LostFocus();
    void text6_LostFocus();
    void command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void SvuotaRiquadri();
};

} // namespace zp
