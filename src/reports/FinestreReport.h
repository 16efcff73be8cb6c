// The windows of the accounting reports and statistics.
#pragma once

namespace zp {

void RegistraFinestreReport();

} // namespace zp
