#include "slips/FinestreBollettini.h"

#include "shell/RegistroFinestre.h"
#include "slips/BOLL1.h"
#include "slips/BOLL2.h"
#include "slips/BOLL3.h"
#include "slips/BOLL4.h"
#include "slips/BOLL6.h"
#include "slips/BOLL7.h"
#include "slips/BOLL8.h"
#include "slips/MAV.h"
#include "slips/REGINC2T.h"
#include "slips/REGINCT.h"

namespace zp {

void RegistraFinestreBollettini()
{
    // Slips from the ledger, the single slip and the receipt, the MAV file,
    // the receipts registered with their slip, the summary slips, the manual
    // receipt and the print forms filled for persons.
    RegistraFinestra("BOLL1", [] { return new BOLL1; });
    RegistraFinestra("BOLL2", [] { return new BOLL2; });
    RegistraFinestra("BOLL3", [] { return new BOLL3; });
    RegistraFinestra("MAV", [] { return new MAV; });
    RegistraFinestra("REGINCT", [] { return new REGINCT; });
    RegistraFinestra("REGINC2T", [] { return new REGINC2T; });
    RegistraFinestra("BOLL8", [] { return new BOLL8; });
    RegistraFinestra("BOLL4", [] { return new BOLL4; });
    RegistraFinestra("BOLL6", [] { return new BOLL6; });
    RegistraFinestra("BOLL7", [] { return new BOLL7; });
}

} // namespace zp
