/*
 * Hands the shell one entry for each window of the expenses and credits: the window's code as
 * text, the same InUso::Gestione value and a factory that builds the window. Passing a factory
 * puts off the construction, and with it the filling of the lists that the registration forms do
 * in their constructors, until the factory is called.
 */
#include "expenses/FinestreSpese.h"

#include "expenses/ANNSPE.h"
#include "expenses/REGACCR.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPE.h"
#include "expenses/SpeseCollettive.h"
#include "expenses/REGSPEFO.h"
#include "expenses/REGSPEIN.h"
#include "expenses/RIPVIRT.h"
#include "expenses/VISSPE.h"
#include "expenses/VISSPES.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreSpese()
{
    // The lambda captures nothing, and each call returns a new window without a parent.
    RegistraFinestra(QStringLiteral("REGSPE"), InUso::Gestione, [] { return new REGSPE; });
    RegistraFinestra(QStringLiteral("REGACCR"), InUso::Gestione, [] { return new REGACCR; });
    RegistraFinestra(QStringLiteral("REGSPEIN"), InUso::Gestione, [] { return new REGSPEIN; });
    RegistraFinestra(QStringLiteral("REGACCR2"), InUso::Gestione, [] { return new REGACCR2; });
    RegistraFinestra(QStringLiteral("REGSPECO"), InUso::Gestione, [] { return new REGSPECO; });
    RegistraFinestra(QStringLiteral("VISSPES"), InUso::Gestione, [] { return new VISSPES; });
    RegistraFinestra(QStringLiteral("REGSPEFO"), InUso::Gestione, [] { return new REGSPEFO; });
    RegistraFinestra(QStringLiteral("VISSPE"), InUso::Gestione, [] { return new VISSPE; });
    RegistraFinestra(QStringLiteral("ANNSPE"), InUso::Gestione, [] { return new ANNSPE; });
    RegistraFinestra(QStringLiteral("RIPVIRT"), InUso::Gestione, [] { return new RIPVIRT; });
}

} // namespace zp
