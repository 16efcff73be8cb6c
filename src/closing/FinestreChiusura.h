// The windows of the final balance and of the change of period.
#pragma once

namespace zp {

void RegistraFinestreChiusura();

} // namespace zp
