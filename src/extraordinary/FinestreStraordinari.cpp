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
    RegistraFinestra(QStringLiteral("REGSTRA"), [] { return new REGSTRA; });
    RegistraFinestra(QStringLiteral("GENSTRA"), [] { return new GENSTRA; });
    RegistraFinestra(QStringLiteral("STASTRA"), [] { return new STASTRA; });
    RegistraFinestra(QStringLiteral("ANNSTRA"), [] { return new ANNSTRA; });
    RegistraFinestra(QStringLiteral("STASTRA2"), [] { return new STASTRA2; });
}

} // namespace zp
