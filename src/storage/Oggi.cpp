/*
 * Holds one optional fixed day that, while valid, replaces the system clock's date.
 */
#include "storage/Oggi.h"

namespace zp {

namespace {
QDate giornoFissato;
}

QDate Oggi()
{
    return giornoFissato.isValid() ? giornoFissato : QDate::currentDate();
}

void ImpostaOggi(const QDate& giorno)
{
    giornoFissato = giorno;
}

} // namespace zp
