/*
 * Defines the person buffers and a copy that replaces all of recw_pp.
 */
#include "storage/records/DatiNominativo.h"

namespace zp {

DatiNominativo rec_pp;
DatiNominativo recw_pp;

void Copia_record_pp()
{
    recw_pp = rec_pp;
}

} // namespace zp
