// VISINC "Dettaglio incassi": the receipts of the period with the paying person and the unit, their total, and the same list into the sheet.
#pragma once

#include "reports/FinestraVistaMovimenti.h"

namespace zp {

class VISINC : public FinestraVistaMovimenti {
    Q_OBJECT

public:
    VISINC();
};

} // namespace zp
