// The window "Consolidamento gestione": the description and the plan of the
// opening instalments, the options of the run, and "OK", which checks, asks
// and then consolidates the current period into the next one
// (Consolida); the window closes after a completed run.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zp {

class PianoRate;
struct PianoApertura;

class CONSOL : public QDialog {
    Q_OBJECT

public:
    explicit CONSOL(QWidget* parent = nullptr);

    QLineEdit* Text1;
    PianoRate* Piano; // Combo1, Text200, Check3, Rata(i), Perc(i), Label(i)
    QCheckBox* Check10;
    QCheckBox* Check2;
    QCheckBox* Check1;
    QCheckBox* Check4;
    QProgressBar* ProgressBar1;
    QPushButton* Command1;
    QPushButton* Command2;
    // The suppliers, accounts and funds to carry, taken at the opening.
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Combo4;

    // "OK": the checks and questions in their order, then the run. True
    // when the period was consolidated (the window then closes).
    bool Consolidamento();

    // The plan as the controls hold it.
    PianoApertura PianoInserito() const;

private:
    void Check4_Click();

    bool elenchi_completi_ = true; // suppliers, accounts and funds all read
};

} // namespace zp
