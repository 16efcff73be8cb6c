/*
 * Defines the single shared pair of buffers for form boxes.
 */
#include "storage/records/DatiCampoModulo.h"

namespace zp {

DatiCampoModulo rec_modulo2c, recw_modulo2c;

} // namespace zp
