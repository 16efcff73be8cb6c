#include "extraordinary/FinestreStraordinari.h"

#include "extraordinary/ANNSTRA.h"
#include "extraordinary/GENSTRA.h"
#include "extraordinary/REGSTRA.h"
#include "extraordinary/STASTRA.h"
#include "extraordinary/STASTRA2.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreStraordinari()
{
    RegistraFinestra(QStringLiteral("REGSTRA"), InUso::Gestione, [] { return new REGSTRA; });
    RegistraFinestra(QStringLiteral("GENSTRA"), InUso::Gestione, [] { return new GENSTRA; });
    RegistraFinestra(QStringLiteral("STASTRA"), InUso::Gestione, [] { return new STASTRA; });
    RegistraFinestra(QStringLiteral("ANNSTRA"), InUso::Gestione, [] { return new ANNSTRA; });
    RegistraFinestra(QStringLiteral("STASTRA2"), InUso::Gestione, [] { return new STASTRA2; });
}

} // namespace zp
