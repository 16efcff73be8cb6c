// The readings grid of the water and meter windows: a table with a footer
// line under its rows holding one text per column (the column totals),
// each right-aligned under its column and following the sideways scrolling.
// A reading is typed as a whole number: its cells take digits only (any
// other character typed or pasted is refused with a beep), typing on a
// cell that can be edited starts its edit, and a cell takes what is typed
// in the cell that shows the caret.
#pragma once

#include "platform/PiedeColonne.h"
#include "platform/widgets/CelleGriglia.h"

#include <QTableWidget>

namespace zp {

class GrigliaAcqua : public CelleGriglia<ConPiedeColonne<QTableWidget>> {
    Q_OBJECT

public:
    explicit GrigliaAcqua(QWidget* genitore = nullptr);

    // Digits of a reading.
    static constexpr int kCifreLettura = 9;
};

} // namespace zp
