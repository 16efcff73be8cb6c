#include "slips/FinestreBollettini.h"

#include "shell/RegistroFinestre.h"
#include "slips/REGINC2T.h"
#include "slips/REGINCT.h"

namespace zp {

void RegistraFinestreBollettini()
{
    // Slips from the ledger, the single slip and the receipt, the MAV file,
    // the summary slips, the receipts registered with their slip and the
    // print forms filled for persons.
    RegistraFinestra("REGINCT", [] { return new REGINCT; });
    RegistraFinestra("REGINC2T", [] { return new REGINC2T; });
}

} // namespace zp
