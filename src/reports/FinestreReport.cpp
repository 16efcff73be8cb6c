#include "reports/FinestreReport.h"

#include "reports/GiornaleContabile.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STAGIORN"), [] { return new STAGIORN; });
}

} // namespace zp
