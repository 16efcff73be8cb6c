/*
 * Enters two names with their factories in the command table; the windows themselves come later.
 */
#include "units/FinestreUnita5.h"

#include "mainwindow/Comandi.h"
#include "units/SUBINQ.h"
#include "units/TROVA.h"

namespace zp {

void RegistraFinestreUnita5()
{
    RegistraFinestra(QStringLiteral("TROVA"), [] { return new TROVA; });
    RegistraFinestra(QStringLiteral("SUBINQ"), [] { return new SUBINQ; });
}

} // namespace zp
