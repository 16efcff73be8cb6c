#include "water/FinestreAcqua.h"

#include "shell/RegistroFinestre.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

namespace zp {

void RegistraFinestreAcqua()
{
    RegistraFinestra("REGCONT", [] { return new REGCONT; });
    RegistraFinestra("REGCONT5", [] { return new REGCONT5; });
}

} // namespace zp
