/*
 * Defines the global "sf" buffers; the copy replaces recw_sf whole and leaves rec_sf2 alone.
 */
#include "storage/records/DatiScadenzaFornitore.h"

namespace zp {

DatiScadenzaFornitore rec_sf;
DatiScadenzaFornitore recw_sf;
DatiScadenzaFornitore rec_sf2;

void Copia_record_sf()
{
    recw_sf = rec_sf;
}

} // namespace zp
