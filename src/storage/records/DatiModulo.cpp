#include "storage/records/DatiModulo.h"

namespace zp {

DatiModulo rec_modulo, recw_modulo;

} // namespace zp
