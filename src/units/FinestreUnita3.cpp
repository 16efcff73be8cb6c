/*
 * Registers two window factories by name; each window is built when its lambda runs, not here.
 */
#include "units/FinestreUnita3.h"

#include "mainwindow/Comandi.h"
#include "units/RUBRICA.h"
#include "units/VISEDIF.h"

namespace zp {

void RegistraFinestreUnita3()
{
    RegistraFinestra(QStringLiteral("VISEDIF"), [] { return new VISEDIF; });
    RegistraFinestra(QStringLiteral("RUBRICA"), [] { return new RUBRICA; });
}

} // namespace zp
