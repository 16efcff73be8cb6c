// Registration of the person card and the unit card with the command
// table.
#pragma once

namespace zp {

// Registers the factories of VISPROP and VISUNITA.
void RegistraFinestreUnita8();

} // namespace zp
