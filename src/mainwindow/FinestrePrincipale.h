// Registration of the main window's own windows with the command table.
#pragma once

namespace zp {

// Registers the about box "ABOUT".
void RegistraFinestrePrincipale();

} // namespace zp
