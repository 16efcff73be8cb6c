// The windows of the agenda, the commitments and the works.
#pragma once

namespace zp {

void RegistraFinestreAgenda();

} // namespace zp
