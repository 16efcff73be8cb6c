/*
 * Lists the cash movements on opening, with no owner to choose.
 */
#include "treasury/ANNMOVCA.h"

namespace zp {

ANNMOVCA::ANNMOVCA()
    : FinestraAnnullamento("ANNMOVCA", QStringLiteral("Annullamento movimenti cassa"), true, QString())
{
    Riempi_lista();
}

} // namespace zp
