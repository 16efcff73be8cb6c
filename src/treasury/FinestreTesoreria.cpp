#include "treasury/FinestreTesoreria.h"

#include "shell/RegistroFinestre.h"
#include "treasury/ANNCC.h"
#include "treasury/ANNMOVC.h"
#include "treasury/ANNMOVCA.h"
#include "treasury/ANNMOVFO.h"
#include "treasury/REGCC.h"
#include "treasury/REGFON.h"
#include "treasury/REGMOVCC.h"
#include "treasury/REGMOVFO.h"
#include "treasury/SITCC.h"
#include "treasury/SITFON.h"
#include "treasury/STAMOVCA.h"
#include "treasury/STAMOVCC.h"
#include "treasury/STAMOVFO.h"
#include "treasury/VARCASSA.h"
#include "treasury/VARCC.h"
#include "treasury/VARFON.h"
#include "treasury/VISCC.h"
#include "treasury/VISMOVCA.h"
#include "treasury/VISMOVCC.h"
#include "treasury/VISMOVFO.h"

namespace zp {

void RegistraFinestreTesoreria()
{
    RegistraFinestra("REGCC", [] { return new REGCC; });
    RegistraFinestra("VARCC", [] { return new VARCC; });
    RegistraFinestra("VISCC", [] { return new VISCC; });
    RegistraFinestra("ANNCC", [] { return new ANNCC; });
    RegistraFinestra("REGFON", [] { return new REGFON; });
    RegistraFinestra("VARFON", [] { return new VARFON; });
    RegistraFinestra("REGMOVCC", [] { return new REGMOVCC; });
    RegistraFinestra("REGMOVFO", [] { return new REGMOVFO; });
    RegistraFinestra("VARCASSA", [] { return new VARCASSA; });
    RegistraFinestra("ANNMOVC", [] { return new ANNMOVC; });
    RegistraFinestra("ANNMOVFO", [] { return new ANNMOVFO; });
    RegistraFinestra("ANNMOVCA", [] { return new ANNMOVCA; });
    RegistraFinestra("VISMOVCC", [] { return new VISMOVCC; });
    RegistraFinestra("VISMOVCA", [] { return new VISMOVCA; });
    RegistraFinestra("VISMOVFO", [] { return new VISMOVFO; });
    RegistraFinestra("SITCC", [] { return new SITCC; });
    RegistraFinestra("SITFON", [] { return new SITFON; });
    RegistraFinestra("STAMOVCC", [] { return new STAMOVCC; });
    RegistraFinestra("STAMOVFO", [] { return new STAMOVFO; });
    RegistraFinestra("STAMOVCA", [] { return new STAMOVCA; });
}

} // namespace zp
