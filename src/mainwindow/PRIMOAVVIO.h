// The first start on a data folder without condominiums ("Primo avvio"):
// the user chooses between registering the first condominium and restoring
// the backup of all the archives made on another computer. Closing the
// window ends the program.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zp {

class PRIMOAVVIO : public QDialog {
    Q_OBJECT
public:
    // The answers of exec(); closing the window gives QDialog::Rejected.
    enum Scelta { NuovoCondominio = 1, RipristinoBackup = 2 };

    explicit PRIMOAVVIO(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* Command1; // "&Nuovo condominio"
    QPushButton* Command2; // "&Ripristina un backup"
    QPushButton* Command3; // "&Esci"
};

} // namespace zp
