/*
 * Enters the treasury windows in the window register, each under its name with a use mode and a
 * function that creates it. The names are plain strings, which the compiler cannot check against
 * the classes. A new treasury window needs its header included above and its own entry here.
 */
#include "treasury/FinestreTesoreria.h"

#include "shell/RegistroFinestre.h"
#include "treasury/ANNCC.h"
#include "treasury/ANNMOVC.h"
#include "treasury/ANNMOVCA.h"
#include "treasury/ANNMOVFO.h"
#include "treasury/REGCC.h"
#include "treasury/REGFON.h"
#include "treasury/REGMOVCC.h"
#include "treasury/REGMOVFO.h"
#include "treasury/SITCC.h"
#include "treasury/SITFON.h"
#include "treasury/STAMOVCA.h"
#include "treasury/STAMOVCC.h"
#include "treasury/STAMOVFO.h"
#include "treasury/VARCASSA.h"
#include "treasury/VARCC.h"
#include "treasury/VARFON.h"
#include "treasury/VISCC.h"
#include "treasury/VISMOVCA.h"
#include "treasury/VISMOVCC.h"
#include "treasury/VISMOVFO.h"

namespace zp {

void RegistraFinestreTesoreria()
{
    // The function captures nothing and builds a new window at each call, so no window is shared
    // between two calls. The name is the same one that the constructors of REGCC, REGFON and
    // REGMOVCC pass on as object name.
    RegistraFinestra("REGCC", InUso::Gestione, [] { return new REGCC; });
    RegistraFinestra("VARCC", InUso::Gestione, [] { return new VARCC; });
    RegistraFinestra("VISCC", InUso::Gestione, [] { return new VISCC; });
    RegistraFinestra("ANNCC", InUso::Gestione, [] { return new ANNCC; });
    RegistraFinestra("REGFON", InUso::Gestione, [] { return new REGFON; });
    RegistraFinestra("VARFON", InUso::Gestione, [] { return new VARFON; });
    RegistraFinestra("REGMOVCC", InUso::Gestione, [] { return new REGMOVCC; });
    RegistraFinestra("REGMOVFO", InUso::Gestione, [] { return new REGMOVFO; });
    RegistraFinestra("VARCASSA", InUso::Gestione, [] { return new VARCASSA; });
    RegistraFinestra("ANNMOVC", InUso::Gestione, [] { return new ANNMOVC; });
    RegistraFinestra("ANNMOVFO", InUso::Gestione, [] { return new ANNMOVFO; });
    RegistraFinestra("ANNMOVCA", InUso::Gestione, [] { return new ANNMOVCA; });
    RegistraFinestra("VISMOVCC", InUso::Gestione, [] { return new VISMOVCC; });
    RegistraFinestra("VISMOVCA", InUso::Gestione, [] { return new VISMOVCA; });
    RegistraFinestra("VISMOVFO", InUso::Gestione, [] { return new VISMOVFO; });
    // The situations print the lines they show.
    RegistraFinestra("SITCC", InUso::Gestione, [] { return new SITCC; },
                     {{"Command1", InUso::Nessuno}});
    // As for SITCC, the last argument gives one control a mode of its own: the window is entered
    // with InUso::Gestione, its button Command1 with InUso::Nessuno. The control is named by its
    // text, so renaming the button means changing it here too.
    RegistraFinestra("SITFON", InUso::Gestione, [] { return new SITFON; },
                     {{"Command1", InUso::Nessuno}});
    // The print windows have no such exception: InUso::Gestione is the only mode given for them.
    RegistraFinestra("STAMOVCC", InUso::Gestione, [] { return new STAMOVCC; });
    RegistraFinestra("STAMOVFO", InUso::Gestione, [] { return new STAMOVFO; });
    RegistraFinestra("STAMOVCA", InUso::Gestione, [] { return new STAMOVCA; });
}

} // namespace zp
