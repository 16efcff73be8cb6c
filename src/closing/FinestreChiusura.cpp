#include "closing/FinestreChiusura.h"

#include "closing/APRIGEST.h"
#include "closing/CONSOL.h"
#include "closing/STACONS1.h"
#include "closing/STACONS2.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreChiusura()
{
    // The final balance, the statement per owner and tenant, the balance
    // per table, the opening of the next period and the consolidation.
    RegistraFinestra("STACONS1", InUso::Gestione, [] { return new STACONS1; });
    RegistraFinestra("STACONS2", InUso::Gestione, [] { return new STACONS2; });
    RegistraFinestra(QStringLiteral("APRIGEST"), InUso::Gestione, [] { return new APRIGEST; });
    RegistraFinestra(QStringLiteral("CONSOL"), InUso::Gestione, [] { return new CONSOL; });
}

} // namespace zp
