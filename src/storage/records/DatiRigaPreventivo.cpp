/*
 * Defines the budget line buffers; the line's position is only in the key.
 */
#include "storage/records/DatiRigaPreventivo.h"

namespace zp {

DatiRigaPreventivo rec_bp, recw_bp;

} // namespace zp
