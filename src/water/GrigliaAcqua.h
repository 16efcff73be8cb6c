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

    void ImpostaPiede(int colonna, const QString& testo);
    QString Piede(int colonna) const;
    // Empties every footer.
    void SvuotaPiedi();
};

} // namespace zp
