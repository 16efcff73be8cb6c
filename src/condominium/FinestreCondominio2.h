// The windows of the allocation tables and the list of condominiums, made
// known to the command table.
#pragma once

namespace zp {

// Registers REGTAB, VISTAB, REGTED, ANNTAB and ELCOND with RegistraFinestra.
void RegistraFinestreCondominio2();

} // namespace zp
