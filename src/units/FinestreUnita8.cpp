/*
 * Adds two named factories to the command table; calling one returns a new window each time.
 */
#include "units/FinestreUnita8.h"

#include "mainwindow/Comandi.h"
#include "units/VISPROP.h"
#include "units/VISUNITA.h"

namespace zp {

void RegistraFinestreUnita8()
{
    RegistraFinestra(QStringLiteral("VISPROP"), [] { return new VISPROP; });
    RegistraFinestra(QStringLiteral("VISUNITA"), [] { return new VISUNITA; });
}

} // namespace zp
