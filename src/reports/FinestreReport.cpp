#include "reports/FinestreReport.h"

#include "reports/GiornaleContabile.h"
#include "reports/SituazioneCassa.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STAGIORN"), [] { return new STAGIORN; });
    RegistraFinestra(QStringLiteral("SITCASSA"), [] { return new SITCASSA; });
}

} // namespace zp
