// Folders whose files are made durable all together by the one who made
// the folder (an operation's folder, synced whole before the operation is
// confirmed: vmx::Operazione::Conferma). A new file written there by
// ScritturaFile is written at its name without a sync of its own, the
// folder is not synced after it, and the store's archives built there are
// not synced at each commit: the many files of a command reach the disk at
// the disk's pace, in one go, instead of waiting on one sync each.
// A folder is named by what it is (its device and number), from the moment
// it is given until it is let go, so a folder that takes its name later is
// none of them; each RinviaSincronizzazioni is undone by one
// RiprendiSincronizzazioni.
#pragma once

#include <string>

namespace zp {

void RinviaSincronizzazioni(unsigned long long dispositivo, unsigned long long numero);
void RiprendiSincronizzazioni(unsigned long long dispositivo, unsigned long long numero);
// Whether the files of the folder `cartella` are made durable together.
bool SincronizzazioniRinviate(const std::string& cartella);

} // namespace zp
