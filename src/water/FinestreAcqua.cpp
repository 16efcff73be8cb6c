#include "water/FinestreAcqua.h"

#include "shell/RegistroFinestre.h"
#include "water/REGCONT.h"

namespace zp {

void RegistraFinestreAcqua()
{
    RegistraFinestra("REGCONT", [] { return new REGCONT; });
}

} // namespace zp
