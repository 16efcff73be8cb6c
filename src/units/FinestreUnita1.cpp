/*
 * Gives the command table four window names, each with a lambda that builds the window, so
 * registering them constructs no window and reads no data.
 */
#include "units/FinestreUnita1.h"

#include "mainwindow/Comandi.h"
#include "units/REGEDIF.h"
#include "units/REGPROP.h"
#include "units/REGVAL.h"
#include "units/VARPROP.h"

namespace zp {

void RegistraFinestreUnita1()
{
    RegistraFinestra(QStringLiteral("REGPROP"), [] { return new REGPROP; });
    RegistraFinestra(QStringLiteral("VARPROP"), [] { return new VARPROP; });
    RegistraFinestra(QStringLiteral("REGEDIF"), [] { return new REGEDIF; });
    RegistraFinestra(QStringLiteral("REGVAL"), [] { return new REGVAL; });
}

} // namespace zp
