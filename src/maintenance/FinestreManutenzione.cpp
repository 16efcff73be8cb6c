#include "maintenance/FinestreManutenzione.h"

#include "maintenance/BACK1.h"
#include "maintenance/BACK2.h"
#include "maintenance/DUPLICA.h"
#include "maintenance/VALL2.h"
#include "maintenance/cancella.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreManutenzione()
{
    // Backup to zip (which tells of what is gone itself) and restore.
    RegistraFinestra(QStringLiteral("BACK1"), InUso::Nessuno, [] { return new BACK1; });
    RegistraFinestra(QStringLiteral("BACK2"), InUso::Nessuno, [] { return new BACK2; });
    // Index rebuild.
    RegistraFinestra(QStringLiteral("VALL2"), InUso::Gestione, [] { return new VALL2; });
    // Deletion of a period or a condominium, duplication of the one in use.
    RegistraFinestra(QStringLiteral("cancella"), InUso::Nessuno, [] { return new cancella; });
    RegistraFinestra(QStringLiteral("DUPLICA"), InUso::Gestione, [] { return new DUPLICA; });
}

} // namespace zp
