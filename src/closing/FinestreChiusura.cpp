#include "closing/FinestreChiusura.h"

#include "closing/APRIGEST.h"
#include "closing/CONSOL.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreChiusura()
{
    // The final balance, the statement per owner and tenant, the balance
    // per table, the opening of the next period and the consolidation.
    RegistraFinestra(QStringLiteral("APRIGEST"), [] { return new APRIGEST; });
    RegistraFinestra(QStringLiteral("CONSOL"), [] { return new CONSOL; });
}

} // namespace zp
