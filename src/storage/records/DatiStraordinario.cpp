/*
 * Defines the global "bs" buffers, which start with every amount at 0.0, so without lines.
 */
#include "storage/records/DatiStraordinario.h"

namespace zp {

DatiStraordinario rec_bs, recw_bs;

} // namespace zp
