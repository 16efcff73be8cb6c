// The windows of the dues, receipts and reminders.
#pragma once

namespace zp {

void RegistraFinestreScadenze();

} // namespace zp
