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
    RegistraFinestra(QStringLiteral("REGPROP"), [] { return new REGPROP; });
    RegistraFinestra(QStringLiteral("VARPROP"), [] { return new VARPROP; });
    RegistraFinestra(QStringLiteral("REGEDIF"), [] { return new REGEDIF; });
    RegistraFinestra(QStringLiteral("REGVAL"), [] { return new REGVAL; });
    // The owner succession and the list of persons and units.
    RegistraFinestra(QStringLiteral("SUBPROP"), [] { return new SUBPROP; });
    RegistraFinestra(QStringLiteral("LISTAPC"), [] { return new LISTAPC; });
    // The search of a person's units and the change of tenant.
    RegistraFinestra(QStringLiteral("TROVA"), [] { return new TROVA; });
    RegistraFinestra(QStringLiteral("SUBINQ"), [] { return new SUBINQ; });
    // The co-owners and the cadastral data of units.
    RegistraFinestra(QStringLiteral("REGCOMP"), [] { return new REGCOMP; });
    RegistraFinestra(QStringLiteral("REGCATASTO"), [] { return new REGCATASTO; });
    // The building view and the address book.
    RegistraFinestra(QStringLiteral("VISEDIF"), [] { return new VISEDIF; });
    RegistraFinestra(QStringLiteral("RUBRICA"), [] { return new RUBRICA; });
    // The deletion of a person and the list of owners and tenants.
    RegistraFinestra(QStringLiteral("ANNPROP"), [] { return new ANNPROP; });
    RegistraFinestra(QStringLiteral("STAPROP"), [] { return new STAPROP; });
    // The person card and the unit card.
    RegistraFinestra(QStringLiteral("VISPROP"), [] { return new VISPROP; });
    RegistraFinestra(QStringLiteral("VISUNITA"), [] { return new VISUNITA; });
    // The general list of names and the condominium registry print.
    RegistraFinestra(QStringLiteral("ELNOM"), [] { return new ELNOM; });
    RegistraFinestra(QStringLiteral("STACATASTO"), [] { return new STACATASTO; });
}

} // namespace zp
