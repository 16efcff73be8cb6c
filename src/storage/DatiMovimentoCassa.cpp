/*
 * Gives the shared records rec_mca and recw_mca their one definition.
 */
#include "storage/DatiMovimentoCassa.h"

namespace zp {

DatiMovimentoCassa rec_mca, recw_mca;

} // namespace zp
