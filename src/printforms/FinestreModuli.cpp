#include "printforms/FinestreModuli.h"

#include "shell/RegistroFinestre.h"
#include "printforms/REGMOD2.h"
#include "printforms/TRACMOD.h"

namespace zp {

void RegistraFinestreModuli()
{
    RegistraFinestra(QStringLiteral("REGMOD2"), [] { return new REGMOD2; });
    RegistraFinestra(QStringLiteral("TRACMOD"), [] { return new TRACMOD; });
}

} // namespace zp
