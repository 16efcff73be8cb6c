/*
 * Hands the command table five names, each with a function that makes a new window of that class
 * when it is called, so registering does not itself build one.
 */
#include "condominium/FinestreCondominio2.h"

#include "condominium/ANNTAB.h"
#include "condominium/ELCOND.h"
#include "condominium/REGTAB.h"
#include "condominium/REGTED.h"
#include "condominium/VISTAB.h"
#include "mainwindow/Comandi.h"

namespace zp {

void RegistraFinestreCondominio2()
{
    RegistraFinestra(QStringLiteral("REGTAB"), [] { return new REGTAB; });
    RegistraFinestra(QStringLiteral("VISTAB"), [] { return new VISTAB; });
    RegistraFinestra(QStringLiteral("REGTED"), [] { return new REGTED; });
    RegistraFinestra(QStringLiteral("ANNTAB"), [] { return new ANNTAB; });
    RegistraFinestra(QStringLiteral("ELCOND"), [] { return new ELCOND; });
}

} // namespace zp
