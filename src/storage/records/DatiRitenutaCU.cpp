/*
 * Defines the withholding buffers; imponibile is stored, not recomputed when lordo changes.
 */
#include "storage/records/DatiRitenutaCU.h"

namespace zp {

DatiRitenutaCU rec_Kra, recw_Kra;

} // namespace zp
