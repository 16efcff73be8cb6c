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
    RegistraFinestra("REGINC", [] { return new REGINC; });
    RegistraFinestra("REGINC2", [] { return new REGINC2; });
    RegistraFinestra("REGINC3", [] { return new REGINC3; });
    RegistraFinestra("REGSCAD", [] { return new REGSCAD; });
    RegistraFinestra("REGSCAD2", [] { return new REGSCAD2; });
    RegistraFinestra("ANNSCAD", [] { return new ANNSCAD; });
    RegistraFinestra("SITSCAD", [] { return new SITSCAD; });
    RegistraFinestra("STEC", [] { return new STEC; });
    RegistraFinestra("REGMORA", [] { return new REGMORA; });
    RegistraFinestra("RAGSCAD1", [] { return new RAGSCAD1; });
    RegistraFinestra("SOLL", [] { return new SOLL; });
    RegistraFinestra("SITMOR", [] { return new SITMOR; });
    RegistraFinestra("SITMOR2", [] { return new SITMOR2; });
    RegistraFinestra("SITSCAD2", [] { return new SITSCAD2; });
}

} // namespace zp
