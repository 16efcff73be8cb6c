/*
 * Defines the registry's shared buffers and the whole-record copy between them.
 */
#include "storage/records/DatiCondominio.h"

namespace zp {

DatiCondominio rec_condo;
DatiCondominio recw_condo;

void Copia_record_condo()
{
    recw_condo = rec_condo;
}

} // namespace zp
