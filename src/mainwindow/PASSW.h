// The change of the current condominium's password ("Cambio password"): the
// current password first (nothing to give when the condominium has none),
// then the new password twice. Both new fields empty remove the password.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zp {

class PASSW : public QDialog {
    Q_OBJECT
public:
    explicit PASSW(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* text1; // current password
    QLabel* Label2;
    QLineEdit* text2; // new password
    QLabel* Label3;
    QLineEdit* text3; // confirmation
    QPushButton* command1;
    QPushButton* Command2;

    // Leaving text1: checks the current password and unlocks the new fields.
    void text1_LostFocus();
    // OK: stores the new password.
    void command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The stored password the current one is checked against, as the window
    // read it: changed meanwhile at another workstation, the new one is not
    // stored over it.
    std::string password_letta_;
};

// Shows the password change modally for the current condominium.
void Mostra_PASSW();

} // namespace zp
