/*
 * Defines the commitment buffers and copies them by struct assignment, which includes fields added
 * later.
 */
#include "storage/records/DatiImpegno.h"

namespace zp {

DatiImpegno rec_imp, recw_imp;

void Copia_record_imp()
{
    recw_imp = rec_imp;
}

} // namespace zp
