// Registration of the windows of owners, tenants, buildings and units with
// the command table.
#pragma once

namespace zp {

// Registers the factories of REGPROP, VARPROP, REGEDIF and REGVAL.
void RegistraFinestreUnita1();

} // namespace zp
