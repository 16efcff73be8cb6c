#include "printforms/FinestreModuli.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/MenuPopup.h"
#include "printforms/REGVISUAL.h"

namespace zp {

void RegistraFinestreModuli()
{
    RegistraFinestra(QStringLiteral("REGVISUAL"), [] {
        auto* finestra = new REGVISUAL;
        // The right button on the fixed text opens the program's text menu.
        AbilitaMenuTesto(finestra->text100);
        return finestra;
    });
}

} // namespace zp
