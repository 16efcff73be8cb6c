#include "units/FinestreUnita1.h"

#include "mainwindow/Comandi.h"
#include "units/REGPROP.h"

namespace zp {

void RegistraFinestreUnita1()
{
    RegistraFinestra(QStringLiteral("REGPROP"), [] { return new REGPROP; });
}

} // namespace zp
