/*
 * Defines the building buffers, static because each holds 901 doubles.
 */
#include "storage/records/DatiRipartizioneEdificio.h"

namespace zp {

DatiRipartizioneEdificio rec_ted;
DatiRipartizioneEdificio recw_ted;

} // namespace zp
