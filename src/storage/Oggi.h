// Today's date. Every part of the program asks here, so that a test can fix
// the day it runs on.
#pragma once

#include <QDate>

namespace zp {

// The date of today: the system clock's, or the day fixed by ImpostaOggi.
QDate Oggi();

// Fixes the day Oggi() returns; an invalid date (QDate()) gives the clock
// back.
void ImpostaOggi(const QDate& giorno);

} // namespace zp
