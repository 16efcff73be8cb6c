#include "reports/FinestreReport.h"

#include "reports/STASPE.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STASPE"), [] { return new STASPE; });
}

} // namespace zp
