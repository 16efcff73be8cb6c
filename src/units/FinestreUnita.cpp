#include "units/FinestreUnita.h"

#include "shell/RegistroFinestre.h"
#include "units/ANNPROP.h"
#include "units/ELNOM.h"
#include "units/LISTAPC.h"
#include "units/REGCATASTO.h"
#include "units/REGCOMP.h"
#include "units/REGEDIF.h"
#include "units/REGPROP.h"
#include "units/REGVAL.h"
#include "units/RUBRICA.h"
#include "units/STACATASTO.h"
#include "units/STAPROP.h"
#include "units/SUBINQ.h"
#include "units/SUBPROP.h"
#include "units/TROVA.h"
#include "units/VARPROP.h"
#include "units/VISEDIF.h"
#include "units/VISPROP.h"
#include "units/VISUNITA.h"

namespace zp {

void RegistraFinestreUnita()
{
    // Owners and tenants, buildings, property values.
    RegistraFinestra(QStringLiteral("REGPROP"), InUso::Gestione, [] { return new REGPROP; });
    RegistraFinestra(QStringLiteral("VARPROP"), InUso::Gestione, [] { return new VARPROP; });
    RegistraFinestra(QStringLiteral("REGEDIF"), InUso::Gestione, [] { return new REGEDIF; });
    RegistraFinestra(QStringLiteral("REGVAL"), InUso::Gestione, [] { return new REGVAL; });
    // The owner succession and the list of persons and units.
    RegistraFinestra(QStringLiteral("SUBPROP"), InUso::Gestione, [] { return new SUBPROP; });
    RegistraFinestra(QStringLiteral("LISTAPC"), InUso::Gestione, [] { return new LISTAPC; });
    // The search of a person's units and the change of tenant.
    RegistraFinestra(QStringLiteral("TROVA"), InUso::Gestione, [] { return new TROVA; });
    RegistraFinestra(QStringLiteral("SUBINQ"), InUso::Gestione, [] { return new SUBINQ; });
    // The co-owners and the cadastral data of units.
    RegistraFinestra(QStringLiteral("REGCOMP"), InUso::Gestione, [] { return new REGCOMP; });
    RegistraFinestra(QStringLiteral("REGCATASTO"), InUso::Gestione, [] { return new REGCATASTO; });
    // The building view and the address book.
    // (The copies into the spreadsheet are of what the grids show.)
    RegistraFinestra(QStringLiteral("VISEDIF"), InUso::Gestione, [] { return new VISEDIF; },
                     {{"Command3", InUso::Nessuno}});
    RegistraFinestra(QStringLiteral("RUBRICA"), InUso::Gestione, [] { return new RUBRICA; },
                     {{"Command1", InUso::Nessuno}});
    // The deletion of a person and the list of owners and tenants.
    RegistraFinestra(QStringLiteral("ANNPROP"), InUso::Gestione, [] { return new ANNPROP; });
    RegistraFinestra(QStringLiteral("STAPROP"), InUso::Gestione, [] { return new STAPROP; });
    // The person card and the unit card.
    RegistraFinestra(QStringLiteral("VISPROP"), InUso::Gestione, [] { return new VISPROP; });
    RegistraFinestra(QStringLiteral("VISUNITA"), InUso::Gestione, [] { return new VISUNITA; });
    // The general list of names and the condominium registry print.
    // (The list of names reads every condominium's last period itself,
    // whatever the period in use.)
    RegistraFinestra(QStringLiteral("ELNOM"), InUso::Nessuno, [] { return new ELNOM; });
    RegistraFinestra(QStringLiteral("STACATASTO"), InUso::Gestione, [] { return new STACATASTO; });
}

} // namespace zp
