#include "documents/FinestreDocumenti.h"

#include "documents/VERB.h"
#include "documents/ZPWRITE.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreDocumenti()
{
    // The word processor; its page dialog, preview and table dialog open
    // from it.
    RegistraFinestra(QStringLiteral("ZPWRITE"), [] { return new ZPWRITE; });
    // The minutes list.
    RegistraFinestra(QStringLiteral("VERB"), [] { return new VERB; });
}

} // namespace zp
