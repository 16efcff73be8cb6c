#include "withholding/FinestreRitenute.h"

#include "shell/RegistroFinestre.h"
#include "withholding/ANNRA.h"
#include "withholding/ANNRAK.h"
#include "withholding/REGRA.h"
#include "withholding/REGRAK.h"
#include "withholding/STARA.h"
#include "withholding/STARA2.h"
#include "withholding/VISRA.h"
#include "withholding/VISRAK.h"

namespace zp {

void RegistraFinestreRitenute()
{
    RegistraFinestra("REGRAK", [] { return new REGRAK; });
    RegistraFinestra("REGRA", [] { return new REGRA; });
    RegistraFinestra("ANNRAK", [] { return new ANNRAK; });
    RegistraFinestra("ANNRA", [] { return new ANNRA; });
    RegistraFinestra("VISRAK", [] { return new VISRAK; });
    RegistraFinestra("VISRA", [] { return new VISRA; });
    RegistraFinestra("STARA", [] { return new STARA; });
    RegistraFinestra("STARA2", [] { return new STARA2; });
}

} // namespace zp
