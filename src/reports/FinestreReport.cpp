/*
 * Registers the report windows by name, each with a factory that creates a new window when it is
 * called. The lambdas capture nothing and no window is built during registration, so
 * RegistraFinestreReport can run before any of them is needed.
 */
#include "reports/FinestreReport.h"

#include "reports/SITECON.h"
#include "reports/STAACCR.h"
#include "reports/STASPE.h"
#include "reports/VISACCR.h"
#include "reports/VISINC.h"
#include "reports/GiornaleContabile.h"
#include "reports/SituazioneCassa.h"
#include "reports/StatisticheSpese.h"
#include "reports/UtilizzoPreventivo.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreReport()
{
    RegistraFinestra(QStringLiteral("STASPE"), InUso::Gestione, [] { return new STASPE; });
    // The economic and cash situations print the lines they show.
    RegistraFinestra(QStringLiteral("SITECON"), InUso::Gestione, [] { return new SITECON; },
                     {{"Command1", InUso::Nessuno}});
    RegistraFinestra(QStringLiteral("STAACCR"), InUso::Gestione, [] { return new STAACCR; });
    RegistraFinestra(QStringLiteral("VISINC"), InUso::Gestione, [] { return new VISINC; });
    RegistraFinestra(QStringLiteral("VISACCR"), InUso::Gestione, [] { return new VISACCR; });
    // The class comes from GiornaleContabile.h; here the window and its header have different
    // names.
    RegistraFinestra(QStringLiteral("STAGIORN"), InUso::Gestione, [] { return new STAGIORN; });
    // The extra list names one button with its own InUso value, apart from the one given for the
    // whole window.
    RegistraFinestra(QStringLiteral("SITCASSA"), InUso::Gestione, [] { return new SITCASSA; },
                     {{"Command1", InUso::Nessuno}});
    RegistraFinestra(QStringLiteral("STAT1"), InUso::Gestione, [] { return new STAT1; });
    RegistraFinestra(QStringLiteral("STAT2"), InUso::Gestione, [] { return new STAT2; });
}

} // namespace zp
