// The owner succession of a unit: the new owner and the date in the unit's
// record, then the move of the previous owner's open ordinary-budget
// instalments from that date on to the new owner.
#pragma once

#include "units/FinestraSubentro.h"

namespace zp {

class SUBPROP : public FinestraSubentro {
    Q_OBJECT

public:
    explicit SUBPROP(QWidget* genitore = nullptr);

    // Choosing unit `posizione` in the unit list.
    void combo2_Click(int posizione) { Scegli_unita(posizione); }
};

} // namespace zp
