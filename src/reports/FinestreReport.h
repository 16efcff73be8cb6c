#pragma once

namespace zp {

// Registers the windows of the accounting reports.
void RegistraFinestreReport();

} // namespace zp
