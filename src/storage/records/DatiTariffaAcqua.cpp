/*
 * Defines the global tariff buffers; until filled, bands 2 to 6 are unused, their lower bounds
 * being 0.
 */
#include "storage/records/DatiTariffaAcqua.h"

namespace zp {

DatiTariffaAcqua rec_param2, recw_param2;

} // namespace zp
