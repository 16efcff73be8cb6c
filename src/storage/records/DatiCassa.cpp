#include "storage/records/DatiCassa.h"

namespace zp {

DatiCassa rec_cas, recw_cas;

} // namespace zp
