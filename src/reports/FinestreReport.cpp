#include "reports/FinestreReport.h"

#include "reports/SITECON.h"
#include "reports/STAACCR.h"
#include "reports/STASPE.h"
#include "reports/VISACCR.h"
#include "reports/VISINC.h"
#include "reports/GiornaleContabile.h"
#include "reports/SituazioneCassa.h"
#include "reports/StatisticheSpese.h"
#include "reports/UtilizzoPreventivo.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STASPE"), [] { return new STASPE; });
    RegistraFinestra(QStringLiteral("SITECON"), [] { return new SITECON; });
    RegistraFinestra(QStringLiteral("STAACCR"), [] { return new STAACCR; });
    RegistraFinestra(QStringLiteral("VISINC"), [] { return new VISINC; });
    RegistraFinestra(QStringLiteral("VISACCR"), [] { return new VISACCR; });
    RegistraFinestra(QStringLiteral("STAGIORN"), [] { return new STAGIORN; });
    RegistraFinestra(QStringLiteral("SITCASSA"), [] { return new SITCASSA; });
    RegistraFinestra(QStringLiteral("STAT1"), [] { return new STAT1; });
    RegistraFinestra(QStringLiteral("STAT2"), [] { return new STAT2; });
}

} // namespace zp
