#include "storage/DatiCassa.h"

namespace zp {

DatiCassa rec_cas, recw_cas;

} // namespace zp
