// ANNRAK "Annullamento registrazione ritenuta d'acconto": deletes one of
// the current procedure's registrations ("Kra") from a date on.
#pragma once

#include "withholding/FinestraAnnullaRitenute.h"

namespace zp {

class ANNRAK : public FinestraAnnullaRitenute {
    Q_OBJECT

public:
    ANNRAK();
};

} // namespace zp
