// The modal dialogs of the sheet's cell menu, each on the current selection
// of the sheet it is given: FOGLIO2 "Impostazioni stampa", fogliod1
// "Larghezza colonna" / "Altezza riga", fogliod2 "Formato numero",
// fogliod3 "Ordinamento". Each reads the sheet when it opens; "OK"
// (Command1) applies it and closes with Accepted, "&Annulla" (Command2)
// closes without any change.
#pragma once

#include "platform/widgets/CampoNumero.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zp {

class FoglioModello;

// The decimal point of the numeric keypad types the Italian decimal comma
// in the control (and in the line editor of a combo box).
void VirgolaDaTastierino(QWidget* controllo);
// The right button on a text field opens the main window's text menu (once
// the main window has set Foglio::ImpostaMenuTesto).
void MenuTestoSuCampo(QLineEdit* campo);

class FOGLIO2 : public QDialog {
    Q_OBJECT
public:
    explicit FOGLIO2(FoglioModello& foglio, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr; // header
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr; // footer
    QRadioButton* Option8 = nullptr; // portrait
    QRadioButton* Option7 = nullptr; // landscape
    QCheckBox* Check1 = nullptr;     // grid printed
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void Command1_Click();
    FoglioModello& foglio_;
};

// Reads `tipo_misura_foglio` when it opens: 1 the height of the selected
// rows, 2 the width of the selected columns, in twips, at most 32000.
class fogliod1 : public QDialog {
    Q_OBJECT
public:
    explicit fogliod1(FoglioModello& foglio, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    CampoNumero* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void Command1_Click();
    FoglioModello& foglio_;
    int16_t tipo_;
};

class fogliod2 : public QDialog {
    Q_OBJECT
public:
    explicit fogliod2(FoglioModello& foglio, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void Command1_Click();
    FoglioModello& foglio_;
};

class fogliod3 : public QDialog {
    Q_OBJECT
public:
    explicit fogliod3(FoglioModello& foglio, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option1 = nullptr; // by rows
    QRadioButton* Option2 = nullptr; // by columns
    QRadioButton* Option3 = nullptr; // ascending
    QRadioButton* Option4 = nullptr; // descending
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Option1_Click();
    void Option2_Click();

private:
    void Chiavi(int da, int a);
    void Command1_Click();
    FoglioModello& foglio_;
};

} // namespace zp
