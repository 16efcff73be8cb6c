// The windows of the expense and credit registrations.
#pragma once

namespace zp {

void RegistraFinestreSpese();

} // namespace zp
