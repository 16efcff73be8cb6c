#pragma once

namespace zp {

// Registers the windows of the extraordinary budgets.
void RegistraFinestreStraordinari();

} // namespace zp
