// The windows of archive maintenance.
#pragma once

namespace zp {

void RegistraFinestreManutenzione();

} // namespace zp
