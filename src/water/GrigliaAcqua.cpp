#include "water/GrigliaAcqua.h"

#include "platform/widgets/DelegatoNumero.h"

namespace zp {

GrigliaAcqua::GrigliaAcqua(QWidget* genitore) : CelleGriglia<ConPiedeColonne<QTableWidget>>(genitore)
{
    setItemDelegate(new DelegatoNumero(kCifreLettura, 0, false, this));
    setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed);
    updateGeometries();
}

} // namespace zp
