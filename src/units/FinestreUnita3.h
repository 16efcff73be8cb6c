// Registration of the building view and the address book with the command
// table.
#pragma once

namespace zp {

// Registers the factories of VISEDIF and RUBRICA.
void RegistraFinestreUnita3();

} // namespace zp
