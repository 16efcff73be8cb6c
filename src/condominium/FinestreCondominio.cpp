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
    // period's (the change of the condominium's data shows the period's
    // description again in the main window's title).
    RegistraFinestra(QStringLiteral("APRICONDO"), InUso::Nessuno, [] { return new APRICONDO; });
    RegistraFinestra(QStringLiteral("VARCONDO"), InUso::Gestione, [] { return new VARCONDO; });
    RegistraFinestra(QStringLiteral("VARGES"), InUso::Gestione, [] { return new VARGES; });
    // The allocation tables, the condominium's own: they work on once only
    // the period in use is deleted. The list of condominiums reads the
    // registry alone.
    RegistraFinestra(QStringLiteral("REGTAB"), InUso::Condominio, [] { return new REGTAB; });
    RegistraFinestra(QStringLiteral("VISTAB"), InUso::Condominio, [] { return new VISTAB; });
    RegistraFinestra(QStringLiteral("REGTED"), InUso::Condominio, [] { return new REGTED; });
    RegistraFinestra(QStringLiteral("ANNTAB"), InUso::Condominio, [] { return new ANNTAB; });
    RegistraFinestra(QStringLiteral("ELCOND"), InUso::Nessuno, [] { return new ELCOND; });
}

} // namespace zp
