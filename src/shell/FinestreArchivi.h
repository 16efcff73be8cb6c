// Registration of the windows of the storage layer (the management
// parameters "Parges") with the command table. The window registry sits
// above the storage layer, so the shell registers the storage's windows.
#pragma once

namespace zp {

// Registers Parges, whose text fields offer the program's text menu.
void RegistraFinestreArchivi();

} // namespace zp
