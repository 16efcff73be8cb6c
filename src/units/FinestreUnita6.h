// Registration of the windows of the co-owners and of the cadastral data of
// units with the command table.
#pragma once

namespace zp {

// Registers the factories of REGCOMP and REGCATASTO.
void RegistraFinestreUnita6();

} // namespace zp
