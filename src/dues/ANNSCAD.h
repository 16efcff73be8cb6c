// ANNSCAD "Variazione/Annullamento scadenza": lists one person's unsettled
// dues and changes the chosen one's due date, amount and description, or
// deletes it. Only the due's own row is touched.
#pragma once

#include "dues/Incassi.h"
#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

// The heading of the list, with the building column for a supercondominium.
QString IntestazioneVariazioneScadenze(bool supercondominio);

class ANNSCAD : public FinestraTesoreria {
    Q_OBJECT

public:
    ANNSCAD();
    QComboBox* combo1 = nullptr;     // the persons by name
    QComboBox* combo100 = nullptr;   // hidden: their codes
    QLabel* Label1 = nullptr;        // heading of the list
    QListWidget* List1 = nullptr;    // the person's dues
    CampoData* text3 = nullptr;      // "Scadenza"
    CampoImporto* text2 = nullptr;   // "Importo"
    QLineEdit* text2x = nullptr;     // "Descrizione"
    QPushButton* Command3 = nullptr; // "&Varia"
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void combo1_Click();
    void List1_Click();
    void Command3_Click();
    void command1_Click();
    void text3_LostFocus();

private:
    // The due of the selected line as the list showed it, or none when no
    // person or no line is chosen.
    const VoceScadenza* VoceScelta() const;
    std::vector<VoceScadenza> elencate_; // the dues of List1, line by line
};

} // namespace zp
