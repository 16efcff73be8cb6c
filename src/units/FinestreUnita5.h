// Registration of the windows of the search of a person's units and of the
// change of tenant with the command table.
#pragma once

namespace zp {

// Registers the factories of TROVA and SUBINQ.
void RegistraFinestreUnita5();

} // namespace zp
