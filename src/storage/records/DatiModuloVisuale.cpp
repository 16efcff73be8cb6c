/*
 * Defines the program-wide buffers for visual form headers, initially zero and empty.
 */
#include "storage/records/DatiModuloVisuale.h"

namespace zp {

DatiModuloVisuale rec_modulo2, recw_modulo2;

} // namespace zp
