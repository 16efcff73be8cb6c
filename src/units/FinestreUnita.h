// Registration of the windows of owners, tenants, buildings and units with
// the command table.
#pragma once

namespace zp {

// Registers the factory of every window of owners, tenants, buildings and
// units.
void RegistraFinestreUnita();

} // namespace zp
