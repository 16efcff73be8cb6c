#include "documents/FinestreDocumenti.h"

#include "documents/ETIC.h"
#include "documents/LETTERE.h"
#include "documents/POSTA1.h"
#include "documents/VERB.h"
#include "documents/WRITE5.h"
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
    // The recipients of the circular letter ("Invia a").
    RegistraFinestra(QStringLiteral("WRITE5"), [] { return new WRITE5; });
    // E-mail to owners and tenants.
    RegistraFinestra(QStringLiteral("POSTA1"), [] { return new POSTA1; });
    // Address labels.
    RegistraFinestra(QStringLiteral("ETIC"), [] { return new ETIC; });
    // Letters printed or sent as PDF.
    RegistraFinestra(QStringLiteral("LETTERE"), [] { return new LETTERE; });
}

} // namespace zp
