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
    // The word processor, on documents of its own; its page dialog, preview
    // and table dialog open from it. The names of the merge fields are read
    // from the period in use while it is there.
    RegistraFinestra(QStringLiteral("ZPWRITE"), InUso::Nessuno, [] { return new ZPWRITE; });
    // The minutes list, of the folder "verbali".
    RegistraFinestra(QStringLiteral("VERB"), InUso::Nessuno, [] { return new VERB; });
    // The recipients of the circular letter ("Invia a").
    RegistraFinestra(QStringLiteral("WRITE5"), InUso::Gestione, [] { return new WRITE5; });
    // E-mail to owners and tenants.
    RegistraFinestra(QStringLiteral("POSTA1"), InUso::Gestione, [] { return new POSTA1; });
    // Address labels.
    RegistraFinestra(QStringLiteral("ETIC"), InUso::Gestione, [] { return new ETIC; });
    // Letters printed or sent as PDF.
    RegistraFinestra(QStringLiteral("LETTERE"), InUso::Gestione, [] { return new LETTERE; });
}

} // namespace zp
