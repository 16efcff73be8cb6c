// The choice of condominium and period ("Scelte iniziali"): the user names
// the condominium and the management period to work on. Its OK sets the
// working context, shows the choice in the main window, keeps the period's
// counters open, asks the condominium's password, stamps the program's
// version into the period and shows the upgrade notice. Closing the window
// with its close box ends the program.
#pragma once

#include "storage/GestioniCartella.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class SCELTA : public QDialog {
    Q_OBJECT
public:
    // Loads the window: centres it, lists the condominiums and preselects the
    // one named in the file "www" (with its periods).
    explicit SCELTA(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* combo1;  // the condominiums, by description
    QLabel* Label2;
    QComboBox* combo2;  // the periods of the chosen condominium, by description
    QComboBox* Combo3;  // hidden: the period codes, entry i for entry i of combo2
    QPushButton* command1;

    // The choice of a condominium in combo1: lists its periods, the last one
    // that can be used selected. A period that another user broke (an
    // archive of it removed, renamed or replaced) is listed too, saying
    // what is wrong with it; chosen, "OK" says why it cannot be used and
    // what to do.
    void combo1_Click();
    // OK.
    void command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Carica();
    // Lists the condominiums of the registry by description, none chosen.
    void ElencaCondomini();
    // The condominium chosen is gone from the registry (deleted, renamed or
    // replaced by another workstation since it was listed): the list is
    // read again, nothing is chosen and the focus waits in it.
    void CondominioNonPiuElencato();
    // No period of the folder can be used: the user is offered a new
    // condominium or the restore of a backup, and the condominiums are
    // listed again afterwards (the new one chosen).
    void NessunaGestioneDaUsare();

    // The condominium whose periods are listed: its code and its mark, to
    // tell at "OK" that the description still names that condominium.
    QString condominio_elencato_;
    double contrassegno_elencato_ = 0.0;
    // The periods listed, entry i for entry i of combo2.
    std::vector<GestioneNellaCartella> gestioni_elencate_;
};

// Shows the choice window modally and returns when the choice is made (or the
// program has been ended from it).
void Mostra_SCELTA();

} // namespace zp
