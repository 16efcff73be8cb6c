#include "mainwindow/Finestre.h"

// One registration per subsystem, in the order of the subsystem list; each
// registers its windows with what they work on.
#include "shell/FinestreArchivi.h"
#include "output/FinestreStampe.h"
#include "condominium/FinestreCondominio.h"
#include "units/FinestreUnita.h"
#include "treasury/FinestreTesoreria.h"
#include "suppliers/FinestreFornitori.h"
#include "budget/FinestreBilancio.h"
#include "expenses/FinestreSpese.h"
#include "dues/FinestreScadenze.h"
#include "closing/FinestreChiusura.h"
#include "printforms/FinestreModuli.h"
#include "extraordinary/FinestreStraordinari.h"
#include "slips/FinestreBollettini.h"
#include "reports/FinestreReport.h"
#include "documents/FinestreDocumenti.h"
#include "withholding/FinestreRitenute.h"
#include "cu/FinestreCU.h"
#include "water/FinestreAcqua.h"
#include "agenda/FinestreAgenda.h"
#include "maintenance/FinestreManutenzione.h"
#include "mainwindow/FinestrePrincipale.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraOgniFinestra()
{
    // One line per subsystem, in the order of the subsystem list in
    // CMakeLists.txt; a new subsystem adds its RegistraFinestre<Name>() at
    // its place.
    RegistraFinestreArchivi(); // storage, through the shell
    RegistraFinestreStampe();
    RegistraFinestreCondominio();
    RegistraFinestreUnita();
    RegistraFinestreTesoreria();
    RegistraFinestreFornitori();
    RegistraFinestreBilancio();
    RegistraFinestreSpese();
    RegistraFinestreScadenze();
    RegistraFinestreChiusura();
    RegistraFinestreModuli();
    RegistraFinestreStraordinari();
    RegistraFinestreBollettini();
    RegistraFinestreReport();
    RegistraFinestreDocumenti();
    RegistraFinestreRitenute();
    RegistraFinestreCU();
    RegistraFinestreAcqua();
    RegistraFinestreAgenda();
    RegistraFinestreManutenzione();
    RegistraFinestrePrincipale();
}

void RegistraTutteLeFinestre()
{
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    RegistraOgniFinestra();
}

} // namespace zp
