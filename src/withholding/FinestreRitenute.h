// The windows of the withholding tax on supplier payments.
#pragma once

namespace zp {

void RegistraFinestreRitenute();

} // namespace zp
