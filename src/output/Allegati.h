// The PDF attachments of the e-mails sent to a list of persons: the k-th
// person's file is "allegato k.pdf" in the data directory's folder "Temp";
// a sending run deletes the files of earlier runs first.
#pragma once

#include <QString>

namespace zp {

// How many numbers a run's deletion of earlier attachments covers.
inline constexpr int kAllegatiMassimi = 2000;

// The attachment of the k-th person of a sending: "Temp\allegato k.pdf" in
// the data directory (k in figures, without leading zeros).
QString Percorso_allegato(int k);

// Deletes the attachments 1 to kAllegatiMassimi left by earlier runs; a
// missing file or one that cannot be deleted is passed over.
void Cancella_allegati();

} // namespace zp
