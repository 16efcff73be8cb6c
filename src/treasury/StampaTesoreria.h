// Hands a treasury print (situations, movement prints) to the print
// preview: the document already carries its headings and page breaks.
#pragma once

#include "treasury/RigheTesoreria.h"

namespace zp {

// Prints the lines of the document with the print settings (margins,
// orientation, font and size); with `anteprima` the preview shows it,
// otherwise it goes to the default printer. True when shown or printed.
bool StampaDocumentoTesoreria(const Documento& documento, bool anteprima);

} // namespace zp
