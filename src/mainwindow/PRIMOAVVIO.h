// The first start on a data folder without condominiums ("Primo avvio"):
// the user chooses between registering the first condominium and restoring
// the backup of all the archives made on another computer. Closing the
// window ends the program.
// The same choice is offered by the choice of condominium and period when
// no period of the folder can be used (another user broke the only ones):
// a new condominium, or a backup restored, lets the user work again and
// delete the broken period; closing the window goes back to the choice.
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
    // The choice offered where no period can be used: `testo` says why.
    PRIMOAVVIO(const QString& testo, QWidget* parent);

    QLabel* Label1;
    QPushButton* Command1; // "&Nuovo condominio"
    QPushButton* Command2; // "&Ripristina un backup"
    QPushButton* Command3; // "&Esci" ("&Annulla" from the choice of the period)

private:
    void Prepara(const QString& testo, const QString& chiudi);
};

} // namespace zp
