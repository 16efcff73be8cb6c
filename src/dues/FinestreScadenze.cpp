#include "dues/FinestreScadenze.h"

#include "dues/ANNSCAD.h"
#include "dues/RAGSCAD1.h"
#include "dues/REGINC.h"
#include "dues/REGINC2.h"
#include "dues/REGINC3.h"
#include "dues/REGMORA.h"
#include "dues/REGSCAD.h"
#include "dues/REGSCAD2.h"
#include "dues/SOLL.h"
#include "dues/SITMOR.h"
#include "dues/SITMOR2.h"
#include "dues/SITSCAD.h"
#include "dues/SITSCAD2.h"
#include "dues/STEC.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreScadenze()
{
    RegistraFinestra("REGINC", InUso::Gestione, [] { return new REGINC; });
    RegistraFinestra("REGINC2", InUso::Gestione, [] { return new REGINC2; });
    RegistraFinestra("REGINC3", InUso::Gestione, [] { return new REGINC3; });
    RegistraFinestra("REGSCAD", InUso::Gestione, [] { return new REGSCAD; });
    RegistraFinestra("REGSCAD2", InUso::Gestione, [] { return new REGSCAD2; });
    RegistraFinestra("ANNSCAD", InUso::Gestione, [] { return new ANNSCAD; });
    RegistraFinestra("SITSCAD", InUso::Gestione, [] { return new SITSCAD; });
    RegistraFinestra("STEC", InUso::Gestione, [] { return new STEC; });
    RegistraFinestra("REGMORA", InUso::Gestione, [] { return new REGMORA; });
    RegistraFinestra("RAGSCAD1", InUso::Gestione, [] { return new RAGSCAD1; });
    RegistraFinestra("SOLL", InUso::Gestione, [] { return new SOLL; });
    // The defaulting owners print the list they show; the payment situation
    // prints, and copies into the spreadsheet, the situation it computed.
    RegistraFinestra("SITMOR", InUso::Gestione, [] { return new SITMOR; },
                     {{"Command2", InUso::Nessuno}});
    // The general list of defaulters reads every condominium of the
    // registry in its last period that stands, whichever is in use.
    RegistraFinestra("SITMOR2", InUso::Nessuno, [] { return new SITMOR2; });
    RegistraFinestra("SITSCAD2", InUso::Gestione, [] { return new SITSCAD2; },
                     {{"Command1", InUso::Nessuno}, {"Command2", InUso::Nessuno}});
}

} // namespace zp
