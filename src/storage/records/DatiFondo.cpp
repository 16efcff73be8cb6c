#include "storage/records/DatiFondo.h"

namespace zp {

DatiFondo rec_fon, recw_fon;

} // namespace zp
