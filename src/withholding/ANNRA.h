// ANNRA "(precedente) Annullamento registrazione ritenuta d'acconto": deletes one of
// the previous procedure's registrations ("mra") from a date on.
#pragma once

#include "withholding/FinestraAnnullaRitenute.h"

namespace zp {

class ANNRA : public FinestraAnnullaRitenute {
    Q_OBJECT

public:
    ANNRA();
};

} // namespace zp
