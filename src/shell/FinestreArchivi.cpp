#include "shell/FinestreArchivi.h"

#include "shell/RegistroFinestre.h"
#include "shell/MenuPopup.h"
#include "storage/Parges.h"

namespace zp {

void RegistraFinestreArchivi()
{
    RegistraFinestra(QStringLiteral("Parges"), [] {
        auto* finestra = new Parges;
        AbilitaMenuTestoCampi(finestra);
        return finestra;
    });
}

} // namespace zp
