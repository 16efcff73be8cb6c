#include "reports/FinestreReport.h"

#include "reports/GiornaleContabile.h"
#include "reports/SituazioneCassa.h"
#include "reports/StatisticheSpese.h"
#include "reports/UtilizzoPreventivo.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STAGIORN"), [] { return new STAGIORN; });
    RegistraFinestra(QStringLiteral("SITCASSA"), [] { return new SITCASSA; });
    RegistraFinestra(QStringLiteral("STAT1"), [] { return new STAT1; });
    RegistraFinestra(QStringLiteral("STAT2"), [] { return new STAT2; });
}

} // namespace zp
