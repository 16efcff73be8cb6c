// Registers the windows of the expense items and of the ordinary budget
// with the command table.
#pragma once

namespace zp {

void RegistraFinestreBilancio();

} // namespace zp
