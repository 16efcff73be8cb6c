#include "water/FinestreAcqua.h"

#include "shell/RegistroFinestre.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

namespace zp {

void RegistraFinestreAcqua()
{
    // Both windows load the period's units, items and accounts, and their
    // registration writes the period. Their other commands work on the
    // readings grid alone and store nothing: zeroing the previous readings
    // and opening their column to typing ("A&zzera prec.", "&Precedente");
    // in the water window also the computation by the tariff shown
    // ("&Calcola"), the fixed quota ("&Inserisci"), and the copy into the
    // spreadsheet and the print of the bills as the grid holds them.
    RegistraFinestra("REGCONT", InUso::Gestione, [] { return new REGCONT; },
                     {{"Command3", InUso::Nessuno}, {"Command4", InUso::Nessuno}});
    RegistraFinestra("REGCONT5", InUso::Gestione, [] { return new REGCONT5; },
                     {{"Command10", InUso::Nessuno},
                      {"Command5", InUso::Nessuno},
                      {"Command3", InUso::Nessuno},
                      {"Command4", InUso::Nessuno},
                      {"command6", InUso::Nessuno},
                      {"Command7", InUso::Nessuno}});
}

} // namespace zp
