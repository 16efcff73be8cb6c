/*
 * Fund version of the situation window; its 5 + 33 + 5 heading also ends at column 43.
 */
#include "treasury/SITFON.h"

namespace zp {

SITFON::SITFON()
    : FinestraSituazione("SITFON", QStringLiteral("Situazione fondi"),
                         QStringLiteral("Fondo") + QString(33, u' ') + QStringLiteral("Saldo"), SituazioneFondi())
{
}

} // namespace zp
