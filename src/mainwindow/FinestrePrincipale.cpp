#include "mainwindow/FinestrePrincipale.h"

#include "mainwindow/ABOUT.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestrePrincipale()
{
    RegistraFinestra(QStringLiteral("ABOUT"), [] { return new ABOUT; });
}

} // namespace zp
