// The windows of the custom print forms, registered with the command table.
#pragma once

namespace zp {

void RegistraFinestreModuli();

} // namespace zp
