// Registration of the windows of the condominium, its periods and its
// allocation tables with the command table.
#pragma once

namespace zp {

// Registers APRICONDO, VARCONDO, VARGES, REGTAB, VISTAB, REGTED, ANNTAB and
// ELCOND.
void RegistraFinestreCondominio();

} // namespace zp
