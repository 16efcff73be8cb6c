#include "water/GrigliaAcqua.h"

namespace zp {

GrigliaAcqua::GrigliaAcqua(QWidget* genitore) : ConPiedeColonne<QTableWidget>(genitore)
{
    updateGeometries();
}

void GrigliaAcqua::ImpostaPiede(int colonna, const QString& testo)
{
    piede_->ImpostaTesto(colonna, testo);
}

QString GrigliaAcqua::Piede(int colonna) const
{
    return piede_->Testo(colonna);
}

void GrigliaAcqua::SvuotaPiedi()
{
    piede_->Svuota();
}

} // namespace zp
