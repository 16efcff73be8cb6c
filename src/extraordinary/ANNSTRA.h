// ANNSTRA "Annullamento bilancio straordinario": deletes an extraordinary
// budget and, when it was generated definitively, every instalment of it in
// the owners' and tenants' ledger.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QComboBox>

namespace zp {

// Deletes budget `chiave`: first every kind-2 row of "sd" whose reference is
// exactly `chiave` (when `con_rate`), then the budget, in one group of
// writes. The budget is read again under the group's locks first: one
// deleted meanwhile, or generated definitively meanwhile while `con_rate`
// is false, is refused with a message. False after a refusal or a failed
// deletion (reported): nothing is deleted. `rate_cancellate` gets the
// number of rows deleted.
bool AnnullaStraordinario(const QString& chiave, bool con_rate, int* rate_cancellate = nullptr);

class ANNSTRA : public FinestraBilancio {
    Q_OBJECT

public:
    ANNSTRA();
    QComboBox* combo2 = nullptr;
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
};

} // namespace zp
