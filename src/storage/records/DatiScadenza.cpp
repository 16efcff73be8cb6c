/*
 * Defines the global "sd" buffers; the copy overwrites all of recw_sd, so edits to it must follow.
 */
#include "storage/records/DatiScadenza.h"

namespace zp {

DatiScadenza rec_sd;
DatiScadenza recw_sd;
DatiScadenza rec_sd2;

void Copia_record_sd()
{
    recw_sd = rec_sd;
}

} // namespace zp
