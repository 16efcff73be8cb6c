#include "extraordinary/FinestreStraordinari.h"

#include "extraordinary/ANNSTRA.h"
#include "extraordinary/GENSTRA.h"
#include "extraordinary/REGSTRA.h"
#include "extraordinary/STASTRA.h"
#include "extraordinary/STASTRA2.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreStraordinari()
{
    // The budget's lines are the window's own until "&Registra" writes the
    // period: a line is inserted from the condominium's items and tables,
    // and deleted from the grid alone.
    RegistraFinestra(QStringLiteral("REGSTRA"), InUso::Gestione, [] { return new REGSTRA; },
                     {{"Command1", InUso::Condominio}, {"Command2", InUso::Nessuno}});
    RegistraFinestra(QStringLiteral("GENSTRA"), InUso::Gestione, [] { return new GENSTRA; });
    RegistraFinestra(QStringLiteral("STASTRA"), InUso::Gestione, [] { return new STASTRA; });
    RegistraFinestra(QStringLiteral("ANNSTRA"), InUso::Gestione, [] { return new ANNSTRA; });
    RegistraFinestra(QStringLiteral("STASTRA2"), InUso::Gestione, [] { return new STASTRA2; });
}

} // namespace zp
