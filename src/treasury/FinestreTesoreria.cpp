#include "treasury/FinestreTesoreria.h"

#include "mainwindow/Comandi.h"
#include "treasury/ANNCC.h"
#include "treasury/REGCC.h"
#include "treasury/VARCC.h"
#include "treasury/VISCC.h"

namespace zp {

void RegistraFinestreTesoreria()
{
    RegistraFinestra("REGCC", [] { return new REGCC; });
    RegistraFinestra("VARCC", [] { return new VARCC; });
    RegistraFinestra("VISCC", [] { return new VISCC; });
    RegistraFinestra("ANNCC", [] { return new ANNCC; });
}

} // namespace zp
