#include "expenses/FinestreSpese.h"

#include "expenses/ANNSPE.h"
#include "expenses/RIPVIRT.h"
#include "expenses/VISSPE.h"
#include "expenses/VISSPES.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreSpese()
{
    RegistraFinestra(QStringLiteral("VISSPES"), [] { return new VISSPES; });
    RegistraFinestra(QStringLiteral("VISSPE"), [] { return new VISSPE; });
    RegistraFinestra(QStringLiteral("ANNSPE"), [] { return new ANNSPE; });
    RegistraFinestra(QStringLiteral("RIPVIRT"), [] { return new RIPVIRT; });
}

} // namespace zp
