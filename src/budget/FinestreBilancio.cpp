#include "budget/FinestreBilancio.h"

#include "budget/ANNPREV.h"
#include "budget/COPIASPE.h"
#include "budget/GENPREV.h"
#include "budget/REGPREV.h"
#include "budget/REGSPESE.h"
#include "budget/STAPREV.h"
#include "budget/STAPREV2.h"
#include "budget/STAPREV3.h"
#include "budget/VARSPESE.h"
#include "budget/VISSPESE.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreBilancio()
{
    // The expense items, the condominium's own: they work on once only the
    // period in use is deleted, but for the deletion of an item, which looks
    // at the period's registrations; their list is copied into the
    // spreadsheet as shown.
    RegistraFinestra(QStringLiteral("REGSPESE"), InUso::Condominio, [] { return new REGSPESE; });
    RegistraFinestra(QStringLiteral("VARSPESE"), InUso::Condominio, [] { return new VARSPESE; },
                     {{"Command3", InUso::Gestione}});
    RegistraFinestra(QStringLiteral("VISSPESE"), InUso::Condominio, [] { return new VISSPESE; },
                     {{"Command2", InUso::Nessuno}});
    // The budget's lines are the window's own until "&Registra" writes the
    // period: a line is inserted from the condominium's items and tables,
    // deleted from the grid alone, and the previous period's budget read
    // where that period stands.
    RegistraFinestra(QStringLiteral("REGPREV"), InUso::Gestione, [] { return new REGPREV; },
                     {{"command1", InUso::Condominio}, {"Command2", InUso::Nessuno}, {"Command6", InUso::Condominio}});
    RegistraFinestra(QStringLiteral("STAPREV"), InUso::Gestione, [] { return new STAPREV; });
    RegistraFinestra(QStringLiteral("GENPREV"), InUso::Gestione, [] { return new GENPREV; });
    RegistraFinestra(QStringLiteral("ANNPREV"), InUso::Gestione, [] { return new ANNPREV; });
    // The copy of the items and tables of another condominium into this one.
    RegistraFinestra(QStringLiteral("COPIASPE"), InUso::Condominio, [] { return new COPIASPE; });
    RegistraFinestra(QStringLiteral("STAPREV2"), InUso::Gestione, [] { return new STAPREV2; });
    RegistraFinestra(QStringLiteral("STAPREV3"), InUso::Gestione, [] { return new STAPREV3; });
}

} // namespace zp
