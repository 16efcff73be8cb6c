#include "water/FinestreAcqua.h"

#include "shell/RegistroFinestre.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

namespace zp {

void RegistraFinestreAcqua()
{
    RegistraFinestra("REGCONT", InUso::Gestione, [] { return new REGCONT; });
    // The water bills of the readings grid are copied into the spreadsheet
    // and printed as the grid holds them.
    RegistraFinestra("REGCONT5", InUso::Gestione, [] { return new REGCONT5; },
                     {{"command6", InUso::Nessuno}, {"Command7", InUso::Nessuno}});
}

} // namespace zp
