// What the windows of the ordinary budget share: the period record's
// definitive flag, the first line of the budget and their messages.
#pragma once

#include "storage/records/DatiGestione.h"

#include <QString>

namespace zp {

// "Il bilancio preventivo è stato generato in maniera definitiva e non può
// essere modificato"
QString MessaggioPreventivoDefinitivo();

// Reads the current period's record (ges opened and closed here); false
// when it cannot be read: stato_archivi is then 1 when it is not there, or
// the failure's status, which was told in one message naming the file and
// what to do (another workstation's command holding the period is named).
bool LeggiGestioneCorrente(DatiGestione& gestione);

// The budget of the current period has its first line "00000". False with
// stato_archivi as LeggiGestioneCorrente leaves it.
bool EsistePreventivo();

// Budget line keys: "00000" from 0.
QString ChiaveRigaPreventivo(int n);

} // namespace zp
