/*
 * Defines the cash journal buffers, whose amounts start at zero.
 */
#include "storage/records/DatiMovimentoCassa.h"

namespace zp {

DatiMovimentoCassa rec_mca, recw_mca;

} // namespace zp
