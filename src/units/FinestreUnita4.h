// Registration of the deletion of a person and of the list of owners and
// tenants with the command table.
#pragma once

namespace zp {

// Registers the factories of ANNPROP and STAPROP.
void RegistraFinestreUnita4();

} // namespace zp
