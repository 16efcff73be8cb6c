/*
 * Ties the name of each suppliers' window to a factory that builds it, together with the InUso
 * value it is registered under. RegistraFinestreFornitori makes one RegistraFinestra call per
 * window and keeps no state of its own. SITSCAFF and SITSCAFF2 also pass a list that gives single
 * buttons a different InUso value from their window's.
 */
#include "suppliers/FinestreFornitori.h"

#include "shell/RegistroFinestre.h"
#include "suppliers/ANNFORN.h"
#include "suppliers/ANNSCAFO.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/COPIAFF.h"
#include "suppliers/INSALDO.h"
#include "suppliers/REGFORN.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "suppliers/REGSCAF2.h"
#include "suppliers/REGSCAFO.h"
#include "suppliers/SITSCAFF.h"
#include "suppliers/SITSCAFF2.h"
#include "suppliers/SITSCAFF3.h"
#include "suppliers/STAFORN.h"
#include "suppliers/STAFORN2.h"
#include "suppliers/STECFF.h"
#include "suppliers/VARFORN.h"
#include "suppliers/VISFORN.h"

namespace zp {

// A new window needs its header included above and a call here. The lambdas capture nothing and
// construct the window only when they are called, so registering creates no widgets and reads no
// archive.
void RegistraFinestreFornitori()
{
    RegistraFinestra("REGFORN", InUso::Gestione, [] { return new REGFORN; });
    RegistraFinestra("VARFORN", InUso::Gestione, [] { return new VARFORN; });
    RegistraFinestra("ANNFORN", InUso::Gestione, [] { return new ANNFORN; });
    RegistraFinestra("COPIAFF", InUso::Gestione, [] { return new COPIAFF; });
    RegistraFinestra("REGPAG", InUso::Gestione, [] { return new REGPAG; });
    RegistraFinestra("REGPAG2", InUso::Gestione, [] { return new REGPAG2; });
    RegistraFinestra("ANNSCAFO3", InUso::Gestione, [] { return new ANNSCAFO3; });
    RegistraFinestra("ANNSCAFO2", InUso::Gestione, [] { return new ANNSCAFO2; });
    RegistraFinestra("REGSCAFO", InUso::Gestione, [] { return new REGSCAFO; });
    RegistraFinestra("ANNSCAFO", InUso::Gestione, [] { return new ANNSCAFO; });
    RegistraFinestra("REGSCAF2", InUso::Gestione, [] { return new REGSCAF2; });
    // The delayed construction matters here: the INSALDO constructor reads the suppliers' archive
    // to fill its list, so the balances shown are those found when the factory runs, not at
    // registration.
    RegistraFinestra("INSALDO", InUso::Gestione, [] { return new INSALDO; });
    // The unpaid due dates copy their grid into the spreadsheet (their print
    // reads the ledger again).
    RegistraFinestra("SITSCAFF", InUso::Gestione, [] { return new SITSCAFF; },
                     {{"Command1", InUso::Nessuno}});
    RegistraFinestra("VISFORN", InUso::Gestione, [] { return new VISFORN; });
    RegistraFinestra("STAFORN", InUso::Gestione, [] { return new STAFORN; });
    RegistraFinestra("STAFORN2", InUso::Gestione, [] { return new STAFORN2; });
    RegistraFinestra("STECFF", InUso::Gestione, [] { return new STECFF; });
    // The payment situation copies and prints what it computed; the general
    // one reads every condominium's last period itself, whatever the period
    // in use.
    RegistraFinestra("SITSCAFF2", InUso::Gestione, [] { return new SITSCAFF2; },
                     {{"Command1", InUso::Nessuno}, {"Command2", InUso::Nessuno}});
    // Nessuno is given for the window itself here, so no list of button exceptions is needed,
    // unlike the two windows above that mix both values.
    RegistraFinestra("SITSCAFF3", InUso::Nessuno, [] { return new SITSCAFF3; });
}

} // namespace zp
