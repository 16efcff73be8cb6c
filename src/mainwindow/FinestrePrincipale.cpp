/*
 * Registers the ABOUT factory, marked InUso::Nessuno, which creates a new box per call.
 */
#include "mainwindow/FinestrePrincipale.h"

#include "mainwindow/ABOUT.h"
#include "mainwindow/Comandi.h"

namespace zp {

void RegistraFinestrePrincipale()
{
    RegistraFinestra(QStringLiteral("ABOUT"), InUso::Nessuno, [] { return new ABOUT; });
}

} // namespace zp
