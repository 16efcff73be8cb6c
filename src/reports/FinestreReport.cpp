#include "reports/FinestreReport.h"

#include "reports/SITECON.h"
#include "reports/STAACCR.h"
#include "reports/STASPE.h"
#include "reports/VISACCR.h"
#include "reports/VISINC.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STASPE"), [] { return new STASPE; });
    RegistraFinestra(QStringLiteral("SITECON"), [] { return new SITECON; });
    RegistraFinestra(QStringLiteral("STAACCR"), [] { return new STAACCR; });
    RegistraFinestra(QStringLiteral("VISINC"), [] { return new VISINC; });
    RegistraFinestra(QStringLiteral("VISACCR"), [] { return new VISACCR; });
}

} // namespace zp
