// Registration of the windows of the output layer (the built-in
// spreadsheet and its services) with the command table.
#pragma once

namespace zp {

// Registers the spreadsheet "Foglio" and connects it to the main window's
// spreadsheet menu, its text menu and the reports that fill it.
void RegistraFinestreStampe();

} // namespace zp
