// VISACCR "Visualizzazione accrediti": the credits of the period with the item and its table or the credited person, their total, and the same list into the sheet.
#pragma once

#include "reports/FinestraVistaMovimenti.h"

namespace zp {

class VISACCR : public FinestraVistaMovimenti {
    Q_OBJECT

public:
    VISACCR();
};

} // namespace zp
