#include "printforms/FinestreModuli.h"

#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"
#include "printforms/REGMOD2.h"
#include "printforms/REGVISUAL.h"
#include "printforms/TRACMOD.h"

namespace zp {

void RegistraFinestreModuli()
{
    RegistraFinestra(QStringLiteral("REGMOD2"), InUso::Nessuno, [] { return new REGMOD2; });
    RegistraFinestra(QStringLiteral("TRACMOD"), InUso::Nessuno, [] { return new TRACMOD; });
    RegistraFinestra(QStringLiteral("REGVISUAL"), InUso::Nessuno, [] {
        auto* finestra = new REGVISUAL;
        // The right button on the fixed text opens the program's text menu.
        AbilitaMenuTesto(finestra->text100);
        return finestra;
    });
}

} // namespace zp
