#include "storage/records/DatiRitenuta.h"

namespace zp {

DatiRitenuta rec_mra, recw_mra;

} // namespace zp
