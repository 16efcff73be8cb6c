// Registration of the windows of the expenses and credits.
#pragma once

namespace zp {

void RegistraFinestreSpese();

} // namespace zp
