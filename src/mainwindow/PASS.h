// The condominium password prompt ("Password"): shown by the choice of
// condominium and period when the chosen condominium has a password. It
// returns only on the right password; the sixth wrong answer, or closing the
// prompt with its close box, ends the program.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zp {

class PASS : public QDialog {
    Q_OBJECT
public:
    // memorizzata: the stored form of the condominium's password.
    explicit PASS(const QString& memorizzata, QWidget* parent = nullptr);

    QLineEdit* text1;
    QPushButton* command1;

    void command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString memorizzata_;
};

// A masked password field as both password windows use it: every character
// shown as an asterisk, at most 15 characters, font "Courier New".
QLineEdit* Nuovo_campo_password(const QString& nome, QWidget* parent);

} // namespace zp
