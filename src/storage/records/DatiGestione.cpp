/*
 * Defines the period's shared buffers and the copy between them.
 */
#include "storage/records/DatiGestione.h"

namespace zp {

DatiGestione rec_ges;
DatiGestione recw_ges;

void Copia_record_ges()
{
    const std::string data0 = recw_ges.date_rate[0];
    const double percentuale0 = recw_ges.percentuali_rate[0];
    // This also overwrites element 0 of both arrays, hence the values saved above.
    recw_ges = rec_ges;
    recw_ges.date_rate[0] = data0;
    recw_ges.percentuali_rate[0] = percentuale0;
}

} // namespace zp
