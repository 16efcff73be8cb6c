#include "printforms/FinestreModuli.h"

#include "mainwindow/Comandi.h"
#include "printforms/REGVISUAL.h"

namespace zp {

void RegistraFinestreModuli()
{
    RegistraFinestra(QStringLiteral("REGVISUAL"), [] { return new REGVISUAL; });
}

} // namespace zp
