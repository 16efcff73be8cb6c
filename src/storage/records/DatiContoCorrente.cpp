/*
 * Defines the bank account buffers and the copy from read to write.
 */
#include "storage/records/DatiContoCorrente.h"

namespace zp {

DatiContoCorrente rec_cc, recw_cc;

void Copia_record_cc()
{
    recw_cc = rec_cc;
}

} // namespace zp
