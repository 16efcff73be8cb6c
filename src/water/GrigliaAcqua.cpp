#include "water/GrigliaAcqua.h"

namespace zp {

GrigliaAcqua::GrigliaAcqua(QWidget* genitore) : ConPiedeColonne<QTableWidget>(genitore)
{
    updateGeometries();
}

} // namespace zp
