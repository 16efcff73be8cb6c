// ANNSPE "Annullamento registrazioni": lists the registrations of the
// period from a date on and cancels the chosen one with every row written
// with it.
#pragma once

#include "budget/FinestraBilancio.h"
#include "expenses/VistaSpese.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

class CampoData;

class ANNSPE : public FinestraBilancio {
    Q_OBJECT

public:
    ANNSPE();

    QLabel* Label1 = nullptr; // "Dalla data:"
    CampoData* Text1 = nullptr;
    QLabel* Label2 = nullptr; // column headings
    QListWidget* List1 = nullptr;
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    // Leaving the date field: the preset or an empty field takes today's
    // date; a valid date fills the list from it.
    void Text1_LostFocus();
    void Carica_registrazioni();
    void command1_Click();

private:
    // The registrations as listed, in the order of List1.
    std::vector<RigaElencoRegistrazioni> elencate_;
};

} // namespace zp
