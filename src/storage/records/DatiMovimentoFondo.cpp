/*
 * Defines the fund movement buffers; fondo_data needs rebuilding when fund or date changes.
 */
#include "storage/records/DatiMovimentoFondo.h"

namespace zp {

DatiMovimentoFondo rec_mfo, recw_mfo;

} // namespace zp
