// The system's errors in words: what a failed call's error number (errno)
// means, as the program tells it to the user in its messages (in Italian;
// never the system's own text, which speaks the system's language).
#pragma once

#include <QString>

namespace zp {

// What the error number `codice` (errno) means, as a clause a message can
// carry after a colon ("il disco è pieno"): the usual errors of files and
// folders in words, any other as "errore di sistema N".
QString TestoErroreSistema(int codice);

} // namespace zp
