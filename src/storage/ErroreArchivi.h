// The archive error reporter: tells the user about a failed call of the
// record store, whose status is in stato_archivi.
#pragma once

#include <cstdint>

namespace zp {

// Reports the status in stato_archivi for the operation (1 creation, 2 open,
// 3 close, 4 write, 5 read, 6 deletion, 7 deletion of archives) on the
// archive (its reporter's number) at the caller's position. Silent when the
// status is 0; otherwise a beep, the status's own box when it has one, and
// the four-line report (not for status 4). The caller goes on afterwards.
void Errore_archivi(int16_t operazione, int16_t archivio, int16_t posizione);

} // namespace zp
