// The change of tenant of a unit: the new tenant and the date in the unit's
// record (the old tenant stays in it), then the move of the old tenant's open
// ordinary-budget instalments from that date on to the new tenant.
#pragma once

#include "units/FinestraSubentro.h"

namespace zp {

class SUBINQ : public FinestraSubentro {
    Q_OBJECT

public:
    explicit SUBINQ(QWidget* genitore = nullptr);

    // Choosing unit `posizione` in the unit list.
    void Combo2_Click(int posizione) { Scegli_unita(posizione); }
};

} // namespace zp
