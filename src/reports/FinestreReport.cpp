#include "reports/FinestreReport.h"

#include "reports/GiornaleContabile.h"
#include "reports/SituazioneCassa.h"
#include "reports/StatisticheSpese.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STAGIORN"), [] { return new STAGIORN; });
    RegistraFinestra(QStringLiteral("SITCASSA"), [] { return new SITCASSA; });
    RegistraFinestra(QStringLiteral("STAT1"), [] { return new STAT1; });
}

} // namespace zp
