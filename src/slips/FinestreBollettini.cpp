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
    RegistraFinestra("BOLL1", InUso::Gestione, [] { return new BOLL1; });
    RegistraFinestra("BOLL2", InUso::Gestione, [] { return new BOLL2; });
    RegistraFinestra("BOLL3", InUso::Gestione, [] { return new BOLL3; });
    RegistraFinestra("MAV", InUso::Gestione, [] { return new MAV; });
    RegistraFinestra("REGINCT", InUso::Gestione, [] { return new REGINCT; });
    RegistraFinestra("REGINC2T", InUso::Gestione, [] { return new REGINC2T; });
    RegistraFinestra("BOLL8", InUso::Gestione, [] { return new BOLL8; });
    RegistraFinestra("BOLL4", InUso::Gestione, [] { return new BOLL4; });
    RegistraFinestra("BOLL6", InUso::Gestione, [] { return new BOLL6; });
    RegistraFinestra("BOLL7", InUso::Gestione, [] { return new BOLL7; });
}

} // namespace zp
