// Registration of the general list of names and of the condominium registry
// print with the command table.
#pragma once

namespace zp {

// Registers the factories of ELNOM and STACATASTO.
void RegistraFinestreUnita7();

} // namespace zp
