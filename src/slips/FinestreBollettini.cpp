#include "slips/FinestreBollettini.h"

#include "shell/RegistroFinestre.h"
#include "slips/MAV.h"

namespace zp {

void RegistraFinestreBollettini()
{
    // Slips from the ledger, the single slip and the receipt, the MAV file,
    // the summary slips, the receipts registered with their slip and the
    // print forms filled for persons.
    RegistraFinestra("MAV", [] { return new MAV; });
}

} // namespace zp
