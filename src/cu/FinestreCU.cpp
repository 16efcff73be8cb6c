#include "cu/FinestreCU.h"

#include "cu/CU2015.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreCU()
{
    RegistraFinestra("CU2015", InUso::Gestione, [] { return new CU2015; });
}

} // namespace zp
