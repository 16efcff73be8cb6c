// What the three cancellation windows of the suppliers' ledger share: the
// supplier, the list of his rows that may be cancelled with each row's key
// at the end of its line, the confirmation and the refresh.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/Fornitori.h"

namespace zp {

class FinestraAnnullaFornitori : public FinestraTesoreria {
    Q_OBJECT

public:
    // `maiuscole`: the controls are named Combo1, Combo100 and Command1
    // (else combo1, combo100 and command1).
    FinestraAnnullaFornitori(const char* nome, const QString& titolo, const QString& intestazione, bool maiuscole);

    QComboBox* combo1 = nullptr;
    QComboBox* combo100 = nullptr;
    QLabel* Label1 = nullptr;      // column heading
    QListWidget* List1 = nullptr;
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    // Choosing a supplier: his rows in the list.
    void combo1_Click();
    void command1_Click();

protected:
    virtual bool Elencata(const DatiScadenzaFornitore& riga) const = 0;
    virtual QString Riga(const RigaLedger& riga) const = 0;
    virtual QString Domanda() const = 0;
    // Cancels the row as the list showed it (read again under the hold of
    // the ledger and cancelled only when it is still that row); false when
    // nothing was done (the user was told).
    virtual bool Annulla(const RigaLedger& listata) = 0;

private:
    std::vector<RigaLedger> elencate_; // the rows of List1, line by line
};

// The message of a payment that another workstation cancelled or changed
// since the window listed it.
void AvvisaPagamentoSparito();

// The line of a payment: date, description in 41 characters, the amount
// paid without sign in 12, ten blanks and the key.
QString RigaPagamentoAnnullabile(const RigaLedger& riga);

} // namespace zp
