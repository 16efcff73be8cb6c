/*
 * Pairs two names with factories for the command table, so that construction waits until a lambda
 * runs.
 */
#include "units/FinestreUnita6.h"

#include "mainwindow/Comandi.h"
#include "units/REGCATASTO.h"
#include "units/REGCOMP.h"

namespace zp {

void RegistraFinestreUnita6()
{
    RegistraFinestra(QStringLiteral("REGCOMP"), [] { return new REGCOMP; });
    RegistraFinestra(QStringLiteral("REGCATASTO"), [] { return new REGCATASTO; });
}

} // namespace zp
