// ANNPREV "Annullamento bilancio preventivo": undoes a definitive
// generation of the ordinary budget, deleting its instalments and clearing
// the period's definitive flag.
#pragma once

#include "budget/FinestraBilancio.h"

#include <functional>

namespace zp {

enum class EsitoAnnullaPreventivo { Fatto, SenzaPreventivo, NonDefinitivo, NonConfermato, Occupato, Errore };

// The cancellation: refusals with their messages, the two questions through
// `conferma`, then, under the period record's lock and in one group of
// writes, every row of kind 1 deleted from sd and the flag cleared. A
// failed deletion leaves both the rows and the flag as they were and is
// reported.
EsitoAnnullaPreventivo AnnullaPreventivo(const std::function<bool()>& conferma);

class ANNPREV : public FinestraBilancio {
    Q_OBJECT

public:
    ANNPREV();
    QPushButton* command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void command1_Click();
};

} // namespace zp
