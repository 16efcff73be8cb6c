#include "expenses/FinestreSpese.h"

#include "expenses/ANNSPE.h"
#include "expenses/REGACCR.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPE.h"
#include "expenses/SpeseCollettive.h"
#include "expenses/REGSPEFO.h"
#include "expenses/REGSPEIN.h"
#include "expenses/RIPVIRT.h"
#include "expenses/VISSPE.h"
#include "expenses/VISSPES.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreSpese()
{
    RegistraFinestra(QStringLiteral("REGSPE"), [] { return new REGSPE; });
    RegistraFinestra(QStringLiteral("REGACCR"), [] { return new REGACCR; });
    RegistraFinestra(QStringLiteral("REGSPEIN"), [] { return new REGSPEIN; });
    RegistraFinestra(QStringLiteral("REGACCR2"), [] { return new REGACCR2; });
    RegistraFinestra(QStringLiteral("REGSPECO"), [] { return new REGSPECO; });
    RegistraFinestra(QStringLiteral("VISSPES"), [] { return new VISSPES; });
    RegistraFinestra(QStringLiteral("REGSPEFO"), [] { return new REGSPEFO; });
    RegistraFinestra(QStringLiteral("VISSPE"), [] { return new VISSPE; });
    RegistraFinestra(QStringLiteral("ANNSPE"), [] { return new ANNSPE; });
    RegistraFinestra(QStringLiteral("RIPVIRT"), [] { return new RIPVIRT; });
}

} // namespace zp
