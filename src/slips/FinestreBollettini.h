// The windows of the payment slips, the receipts and the MAV file.
#pragma once

namespace zp {

void RegistraFinestreBollettini();

} // namespace zp
