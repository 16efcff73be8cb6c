/*
 * Puts two window factories into the command table under their names, leaving construction to the
 * later call.
 */
#include "units/FinestreUnita7.h"

#include "mainwindow/Comandi.h"
#include "units/ELNOM.h"
#include "units/STACATASTO.h"

namespace zp {

void RegistraFinestreUnita7()
{
    RegistraFinestra(QStringLiteral("ELNOM"), [] { return new ELNOM; });
    RegistraFinestra(QStringLiteral("STACATASTO"), [] { return new STACATASTO; });
}

} // namespace zp
