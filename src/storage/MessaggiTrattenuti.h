// Messages kept while a command holds what other workstations wait for.
#pragma once

namespace zp {

// While a command of this thread holds what other workstations wait for (an
// open group of writes, a record's lock kept around its groups), a message
// that asks nothing (styles 0, 16, 48, 64) is not shown: Messaggio keeps it,
// answers it as its one button would, and shows it with the others kept, in
// their order, when the last hold is let go. No workstation waits for the
// period while the user reads it. A question met meanwhile shows the kept
// messages first. TrattieniMessaggi opens a hold (they nest), LasciaMessaggi
// closes one.
void TrattieniMessaggi();
void LasciaMessaggi();

} // namespace zp
