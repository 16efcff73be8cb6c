/*
 * Registers a factory that builds Parges and passes it to AbilitaMenuTestoCampi before handing the
 * window out.
 */
#include "mainwindow/FinestreArchivi.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/MenuPopup.h"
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
