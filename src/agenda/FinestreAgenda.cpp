#include "agenda/FinestreAgenda.h"

#include "agenda/AGENDA.h"
#include "agenda/DialoghiImpegno.h"
#include "agenda/DialoghiIntervento.h"
#include "agenda/IMP1.h"
#include "agenda/INTER1.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreAgenda()
{
    // The agenda.
    RegistraFinestra(QStringLiteral("AGENDA"), InUso::Nessuno, [] { return new AGENDA; });
    // The commitments: the list, then its entry, closing and change
    // dialogs (opened by the list with the chosen commitment).
    RegistraFinestra(QStringLiteral("IMP1"), InUso::Nessuno, [] { return new IMP1; });
    RegistraFinestra(QStringLiteral("IMP2"), InUso::Nessuno, [] { return new IMP2; });
    RegistraFinestra(QStringLiteral("IMP3"), InUso::Nessuno, [] { return new IMP3; });
    RegistraFinestra(QStringLiteral("IMP4"), InUso::Nessuno, [] { return new IMP4; });
    // The works: the list, then its entry, closing, change and copy windows.
    RegistraFinestra(QStringLiteral("INTER1"), InUso::Nessuno, [] { return new INTER1; });
    RegistraFinestra(QStringLiteral("INTER2"), InUso::Nessuno, [] { return new INTER2; });
    RegistraFinestra(QStringLiteral("INTER3"), InUso::Nessuno, [] { return new INTER3; });
    RegistraFinestra(QStringLiteral("INTER4"), InUso::Nessuno, [] { return new INTER4; });
    RegistraFinestra(QStringLiteral("INTER5"), InUso::Nessuno, [] { return new INTER5; });
}

} // namespace zp
