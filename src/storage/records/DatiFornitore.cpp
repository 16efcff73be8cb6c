/*
 * Defines the three shared supplier buffers; the copy leaves rec_ff2 alone.
 */
#include "storage/records/DatiFornitore.h"

namespace zp {

DatiFornitore rec_ff;
DatiFornitore recw_ff;
DatiFornitore rec_ff2;

void Copia_record_ff()
{
    recw_ff = rec_ff;
}

} // namespace zp
