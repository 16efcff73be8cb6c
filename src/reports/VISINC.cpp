/*
 * Hands its base class the headings, column widths, list reader and sheet loader, then fills the
 * grid during construction.
 */
#include "reports/VISINC.h"

namespace zp {

VISINC::VISINC()
    : FinestraVistaMovimenti("VISINC", QStringLiteral("Dettaglio incassi"), IntestazioniIncassi(),
                             {1350, 4900, 1400, 3750, 1850, 680, 680, 1050, 2500}, "command1", QStringLiteral("&Carica nel foglio elettronico"), ElencoIncassi, CaricaFoglioIncassi)
{
    Carica_griglia();
}

} // namespace zp
