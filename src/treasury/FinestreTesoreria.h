// Registration of the treasury windows with the command table.
#pragma once

namespace zp {

void RegistraFinestreTesoreria();

} // namespace zp
