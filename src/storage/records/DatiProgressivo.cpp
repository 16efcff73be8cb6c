/*
 * Defines the counter buffers and a copy that leaves recw_pr.testo untouched.
 */
#include "storage/records/DatiProgressivo.h"

namespace zp {

DatiProgressivo rec_pr;
DatiProgressivo recw_pr;

void Copia_record_pr()
{
    recw_pr.valore = rec_pr.valore;
}

} // namespace zp
