// What the two receipt windows working on one person's list of dues have in
// common (REGINC2, several dues received at once; REGINC3, a down payment on
// one due): the receipt date, the person, the list of the person's dues
// under its heading, a row of two captioned fields of the window's own, the
// account and the buttons "&Registra" and "&Annulla".
#pragma once

#include "dues/ComuniIncassi.h"
#include "dues/Incassi.h"
#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

class FinestraIncassoPersona : public FinestraTesoreria {
    Q_OBJECT

public:
    CampoData* Text1 = nullptr;     // date of the receipt
    QComboBox* Combo1 = nullptr;    // the persons by name
    QComboBox* Combo100 = nullptr;  // hidden: the person codes
    QLabel* Label1 = nullptr;       // heading of the list
    QListWidget* List1 = nullptr;   // the person's dues
    QComboBox* Combo4 = nullptr;    // the accounts
    QComboBox* Combo400 = nullptr;  // hidden: the account codes
    QPushButton* Command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Text1_LostFocus();
    virtual void Combo1_Click() = 0;
    virtual void Command1_Click() = 0;

protected:
    // Builds the date, the person list and the list of dues with `intestazione`
    // over it, `altezza` pixels high at the least.
    FinestraIncassoPersona(const char* nome, const QString& titolo, const QString& intestazione, int altezza);
    // Puts the date below the person and the list (the receipts with the
    // slip ask for the person first).
    void DataDopoElenco();
    // Places the window's own row under the list (caption, field, caption,
    // field), then builds the account list and the buttons below it; called
    // once by the window's constructor after it has built its own fields.
    void Completa(QWidget* didascalia1, QWidget* campo1, QWidget* didascalia2, QWidget* campo2);
    // A caption named as given.
    QLabel* Didascalia(const char* nome, const QString& testo);
    // The code of the person chosen, empty when the text typed is no name of
    // the list.
    QString PersonaScelta() const;
    // The receipt date when valid ("yyyymmdd"); otherwise (the check has
    // given its message) empty, with the focus back on the date.
    QString DataIncasso();
    // The code of the account chosen; otherwise the message of a missing
    // account and empty.
    QString ContoScelto();
    // The names of the person and the account chosen, as the lists show
    // them: a receipt names by them what it finds gone.
    NomiIncasso NomiScelti() const;
    // After a receipt: no person, no dues, no account; the focus on the
    // person.
    void Svuota();
    // The form; rows 6 to 19 are free for a derived window, the buttons
    // stand below them.
    QGridLayout* Griglia() const { return griglia_; }
    // Lists the dues in List1, keeping each as listed.
    void ElencaScadenze(std::vector<VoceScadenza> voci);
    // The due of line `riga` of List1 as the list showed it (a receipt
    // takes it only while it is still that row); none for a line it did not
    // list.
    const DatiScadenza* ScadenzaElencata(int riga) const;

private:
    QGridLayout* griglia_ = nullptr;
    std::vector<VoceScadenza> elencate_; // the dues of List1, line by line
};

} // namespace zp
