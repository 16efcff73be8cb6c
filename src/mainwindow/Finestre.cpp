#include "mainwindow/Finestre.h"

#include "mainwindow/ABOUT.h"
#include "mainwindow/Comandi.h"

namespace zp {

void RegistraTutteLeFinestre()
{
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    RegistraFinestra(QStringLiteral("ABOUT"), [] { return new ABOUT; });
}

} // namespace zp
