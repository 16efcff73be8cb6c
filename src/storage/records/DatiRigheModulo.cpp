/*
 * Defines the column buffers; chiave gives column 3 the key ending "03".
 */
#include "storage/records/DatiRigheModulo.h"

namespace zp {

DatiRigheModulo rec_modulo2r, recw_modulo2r;

} // namespace zp
