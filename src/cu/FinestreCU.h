// The windows of the Certificazione Unica.
#pragma once

namespace zp {

void RegistraFinestreCU();

} // namespace zp
