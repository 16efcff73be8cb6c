// The windows of the custom print forms.
#pragma once

namespace zp {

void RegistraFinestreModuli();

} // namespace zp
