/*
 * Defines the account movement buffers; changing codice_conto or data does not update conto_data.
 */
#include "storage/records/DatiMovimentoConto.h"

namespace zp {

DatiMovimentoConto rec_mcc, recw_mcc;

} // namespace zp
