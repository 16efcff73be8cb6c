/*
 * Binds two window names to the lambdas that build them, without creating either window at
 * registration.
 */
#include "units/FinestreUnita4.h"

#include "mainwindow/Comandi.h"
#include "units/ANNPROP.h"
#include "units/STAPROP.h"

namespace zp {

void RegistraFinestreUnita4()
{
    RegistraFinestra(QStringLiteral("ANNPROP"), [] { return new ANNPROP; });
    RegistraFinestra(QStringLiteral("STAPROP"), [] { return new STAPROP; });
}

} // namespace zp
