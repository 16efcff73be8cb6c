#include "maintenance/FinestreManutenzione.h"

#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreManutenzione()
{
    // Backup to zip and restore.
    RegistraFinestra(QStringLiteral("BACK1"), [] { return new BACK1; });
    RegistraFinestra(QStringLiteral("BACK2"), [] { return new BACK2; });
}

} // namespace zp
