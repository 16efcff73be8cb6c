#include "suppliers/FinestreFornitori.h"

#include "shell/RegistroFinestre.h"
#include "suppliers/ANNFORN.h"
#include "suppliers/ANNSCAFO.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/COPIAFF.h"
#include "suppliers/INSALDO.h"
#include "suppliers/REGFORN.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "suppliers/REGSCAF2.h"
#include "suppliers/REGSCAFO.h"
#include "suppliers/SITSCAFF.h"
#include "suppliers/SITSCAFF2.h"
#include "suppliers/SITSCAFF3.h"
#include "suppliers/STAFORN.h"
#include "suppliers/STAFORN2.h"
#include "suppliers/STECFF.h"
#include "suppliers/VARFORN.h"
#include "suppliers/VISFORN.h"

namespace zp {

void RegistraFinestreFornitori()
{
    RegistraFinestra("REGFORN", [] { return new REGFORN; });
    RegistraFinestra("VARFORN", [] { return new VARFORN; });
    RegistraFinestra("ANNFORN", [] { return new ANNFORN; });
    RegistraFinestra("COPIAFF", [] { return new COPIAFF; });
    RegistraFinestra("REGPAG", [] { return new REGPAG; });
    RegistraFinestra("REGPAG2", [] { return new REGPAG2; });
    RegistraFinestra("ANNSCAFO3", [] { return new ANNSCAFO3; });
    RegistraFinestra("ANNSCAFO2", [] { return new ANNSCAFO2; });
    RegistraFinestra("REGSCAFO", [] { return new REGSCAFO; });
    RegistraFinestra("ANNSCAFO", [] { return new ANNSCAFO; });
    RegistraFinestra("REGSCAF2", [] { return new REGSCAF2; });
    RegistraFinestra("INSALDO", [] { return new INSALDO; });
    RegistraFinestra("SITSCAFF", [] { return new SITSCAFF; });
    RegistraFinestra("VISFORN", [] { return new VISFORN; });
    RegistraFinestra("STAFORN", [] { return new STAFORN; });
    RegistraFinestra("STAFORN2", [] { return new STAFORN2; });
    RegistraFinestra("STECFF", [] { return new STECFF; });
    RegistraFinestra("SITSCAFF2", [] { return new SITSCAFF2; });
    RegistraFinestra("SITSCAFF3", [] { return new SITSCAFF3; });
}

} // namespace zp
