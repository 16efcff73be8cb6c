#include "storage/DatiRitenuta.h"

namespace zp {

DatiRitenuta rec_mra, recw_mra;

} // namespace zp
