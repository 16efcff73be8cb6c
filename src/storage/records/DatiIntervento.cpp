/*
 * Defines the work buffers; the copy overwrites everything recw_int held before.
 */
#include "storage/records/DatiIntervento.h"

namespace zp {

DatiIntervento rec_int, recw_int;

void Copia_record_int()
{
    recw_int = rec_int;
}

} // namespace zp
