#include "budget/FinestreBilancio.h"

#include "budget/ANNPREV.h"
#include "budget/COPIASPE.h"
#include "budget/GENPREV.h"
#include "budget/REGPREV.h"
#include "budget/REGSPESE.h"
#include "budget/STAPREV.h"
#include "budget/STAPREV2.h"
#include "budget/STAPREV3.h"
#include "budget/VARSPESE.h"
#include "budget/VISSPESE.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreBilancio()
{
    RegistraFinestra(QStringLiteral("REGSPESE"), [] { return new REGSPESE; });
    RegistraFinestra(QStringLiteral("VARSPESE"), [] { return new VARSPESE; });
    RegistraFinestra(QStringLiteral("VISSPESE"), [] { return new VISSPESE; });
    RegistraFinestra(QStringLiteral("REGPREV"), [] { return new REGPREV; });
    RegistraFinestra(QStringLiteral("STAPREV"), [] { return new STAPREV; });
    RegistraFinestra(QStringLiteral("GENPREV"), [] { return new GENPREV; });
    RegistraFinestra(QStringLiteral("ANNPREV"), [] { return new ANNPREV; });
    RegistraFinestra(QStringLiteral("COPIASPE"), [] { return new COPIASPE; });
    RegistraFinestra(QStringLiteral("STAPREV2"), [] { return new STAPREV2; });
    RegistraFinestra(QStringLiteral("STAPREV3"), [] { return new STAPREV3; });
}

} // namespace zp
