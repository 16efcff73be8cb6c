#include "storage/records/DatiNotaAgenda.h"

namespace zp {

DatiNotaAgenda rec_gg, recw_gg;

} // namespace zp
