/*
 * Gives the shell a factory for each of the eight withholding windows, keyed by the window's name,
 * so that a window can be built on request by that name.
 */
#include "withholding/FinestreRitenute.h"

#include "shell/RegistroFinestre.h"
#include "withholding/ANNRA.h"
#include "withholding/ANNRAK.h"
#include "withholding/REGRA.h"
#include "withholding/REGRAK.h"
#include "withholding/STARA.h"
#include "withholding/STARA2.h"
#include "withholding/VISRA.h"
#include "withholding/VISRAK.h"

namespace zp {

// No window is built here: a lambda runs its constructor only when called. That matters because
// REGRA, for one, reads gestione_euro, data_oggi and the suppliers while it is being constructed.
void RegistraFinestreRitenute()
{
    RegistraFinestra("REGRAK", InUso::Gestione, [] { return new REGRAK; });
    RegistraFinestra("REGRA", InUso::Gestione, [] { return new REGRA; });
    RegistraFinestra("ANNRAK", InUso::Gestione, [] { return new ANNRAK; });
    RegistraFinestra("ANNRA", InUso::Gestione, [] { return new ANNRA; });
    // The views copy the rows they show into the spreadsheet.
    RegistraFinestra("VISRAK", InUso::Gestione, [] { return new VISRAK; },
                     {{"Command1", InUso::Nessuno}});
    RegistraFinestra("VISRA", InUso::Gestione, [] { return new VISRA; },
                     {{"Command1", InUso::Nessuno}});
    RegistraFinestra("STARA", InUso::Gestione, [] { return new STARA; });
    RegistraFinestra("STARA2", InUso::Gestione, [] { return new STARA2; });
}

} // namespace zp
