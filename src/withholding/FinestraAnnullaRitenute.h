// The two cancellation windows of the withholding registrations: a date,
// the list of the registrations from that date on, and "&Elimina" for the
// one selected after a confirmation. ANNRAK works on the current
// procedure's "Kra", ANNRA on the previous procedure's "mra".
#pragma once

#include "withholding/FinestraRitenute.h"
#include "withholding/Ritenute.h"

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zp {

class FinestraAnnullaRitenute : public FinestraTesoreria {
    Q_OBJECT

public:
    // `cu`: the current procedure's registrations (else the previous one's).
    FinestraAnnullaRitenute(const char* nome, const QString& titolo, bool cu);

    QLabel* Label1 = nullptr;        // "Dalla data:"
    CampoData* text1 = nullptr;      // the first date of the list
    QLabel* Label2 = nullptr;        // the column headings
    QListWidget* List1 = nullptr;    // one line per registration
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void text1_LostFocus();
    void ListRegistrationsFromDate();
    void command1_Click();

private:
    bool cu_;
    // The registrations as listed, in the order of List1 (of the
    // procedure the window works on).
    std::vector<RegistrazioneCU> elencate_cu_;
    std::vector<RegistrazioneRitenuta> elencate_;
};

} // namespace zp
