#include "condominium/FinestreCondominio.h"

#include "condominium/ANNTAB.h"
#include "condominium/APRICONDO.h"
#include "condominium/ELCOND.h"
#include "condominium/REGTAB.h"
#include "condominium/REGTED.h"
#include "condominium/VARCONDO.h"
#include "condominium/VARGES.h"
#include "condominium/VISTAB.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreCondominio()
{
    // The creation of a condominium and the change of its data and of the
    // period's.
    RegistraFinestra(QStringLiteral("APRICONDO"), [] { return new APRICONDO; });
    RegistraFinestra(QStringLiteral("VARCONDO"), [] { return new VARCONDO; });
    RegistraFinestra(QStringLiteral("VARGES"), [] { return new VARGES; });
    // The allocation tables and the list of condominiums.
    RegistraFinestra(QStringLiteral("REGTAB"), [] { return new REGTAB; });
    RegistraFinestra(QStringLiteral("VISTAB"), [] { return new VISTAB; });
    RegistraFinestra(QStringLiteral("REGTED"), [] { return new REGTED; });
    RegistraFinestra(QStringLiteral("ANNTAB"), [] { return new ANNTAB; });
    RegistraFinestra(QStringLiteral("ELCOND"), [] { return new ELCOND; });
}

} // namespace zp
