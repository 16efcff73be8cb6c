// Registration of every window of the program with the command table.
#pragma once

namespace zp {

// Registers the factory of every window that exists, once; further calls
// do nothing.
void RegistraTutteLeFinestre();

} // namespace zp
