#include "mainwindow/Finestre.h"

// One registration per subsystem, in the order of the subsystem list.
#include "mainwindow/FinestreArchivi.h"      // storage
#include "output/FinestreStampe.h"           // output
#include "condominium/FinestreCondominio.h"  // condominium
#include "units/FinestreUnita.h"             // units
#include "treasury/FinestreTesoreria.h"      // treasury
#include "mainwindow/FinestrePrincipale.h"   // mainwindow

namespace zp {

void RegistraTutteLeFinestre()
{
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    // One line per subsystem, in the order of the subsystem list in
    // CMakeLists.txt; a new subsystem adds its RegistraFinestre<Name>() at
    // its place.
    RegistraFinestreArchivi();
    RegistraFinestreStampe();
    RegistraFinestreCondominio();
    RegistraFinestreUnita();
    RegistraFinestreTesoreria();
    RegistraFinestrePrincipale();
}

} // namespace zp
