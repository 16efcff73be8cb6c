#include "reports/VISACCR.h"

namespace zp {

VISACCR::VISACCR()
    : FinestraVistaMovimenti("VISACCR", QStringLiteral("Visualizzazione accrediti"), IntestazioniAccrediti(),
                             {1350, 4900, 1400, 3750, 3750}, "Command1", QStringLiteral("Carica nel foglio elettronico"), ElencoAccreditiRegistrati, CaricaFoglioAccreditiRegistrati)
{
    Carica_griglia();
}

} // namespace zp
