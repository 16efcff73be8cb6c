// The windows of the water and meter consumption charges.
#pragma once

namespace zp {

void RegistraFinestreAcqua();

} // namespace zp
