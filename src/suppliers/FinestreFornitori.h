// Registration of the suppliers' windows with the command table.
#pragma once

namespace zp {

// Registers the factories of every window of the suppliers.
void RegistraFinestreFornitori();

} // namespace zp
