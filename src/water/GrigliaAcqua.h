// The readings grid of the water and meter windows: a table with a footer
// line under its rows holding one text per column (the column totals),
// each right-aligned under its column and following the sideways scrolling.
#pragma once

#include "platform/PiedeColonne.h"

#include <QTableWidget>

namespace zp {

class GrigliaAcqua : public ConPiedeColonne<QTableWidget> {
    Q_OBJECT

public:
    explicit GrigliaAcqua(QWidget* genitore = nullptr);
};

} // namespace zp
