#include "mainwindow/Finestre.h"

// One registration per subsystem, in the order of the subsystem list.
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

void RegistraTutteLeFinestre()
{
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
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
    // The windows that work without the condominium and the period in use,
    // or on the program's own archives: they open, and act, once another
    // workstation deleted the period in use. The choice of another period,
    // a new condominium, the backups (which tell of what is gone
    // themselves), the restore and the deletion of archives; the password,
    // the agenda with its commitments and interventions, the forms, the
    // spreadsheet, the parameters and the program's information.
    SenzaGestioneInUso({QStringLiteral("SCELTA"), QStringLiteral("APRICONDO"), QStringLiteral("BACK1"),
                        QStringLiteral("BACK2"), QStringLiteral("cancella"), QStringLiteral("PASSW"),
                        QStringLiteral("AGENDA"), QStringLiteral("IMP1"), QStringLiteral("IMP2"),
                        QStringLiteral("IMP3"), QStringLiteral("IMP4"), QStringLiteral("INTER1"),
                        QStringLiteral("INTER2"), QStringLiteral("INTER3"), QStringLiteral("INTER4"),
                        QStringLiteral("INTER5"), QStringLiteral("REGMOD2"), QStringLiteral("REGVISUAL"),
                        QStringLiteral("TRACMOD"), QStringLiteral("Foglio"), QStringLiteral("Parges"),
                        QStringLiteral("ABOUT")});
}

} // namespace zp
