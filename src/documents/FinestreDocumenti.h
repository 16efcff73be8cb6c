// The windows of documents and correspondence, registered with the command
// table.
#pragma once

namespace zp {

void RegistraFinestreDocumenti();

} // namespace zp
