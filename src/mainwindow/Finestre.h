// Registration of every window of the program with the command table.
#pragma once

namespace zp {

// Registers the factory of every window that exists, once; further calls
// do nothing.
void RegistraTutteLeFinestre();
// Registers the factory of every window again, in place of any other
// registered under its name.
void RegistraOgniFinestra();

} // namespace zp
