// The PDF attachments of the e-mails sent to a list of persons: the k-th
// person's file is "allegato k.pdf" in a folder of this run of the program
// inside the data directory's folder "Temp" ("Temp/Allegati-XXXXXX", a name
// no other run has, made the first time it is needed and kept locked while
// the program runs). Workstations sharing the data folder, each sending at
// once, never overwrite or delete each other's attachments: a sending run
// deletes the files of this run's earlier sendings first, and the folders of
// runs of the program that have ended.
#pragma once

#include <QString>

namespace zp {

// How many numbers a run's deletion of earlier attachments covers.
inline constexpr int kAllegatiMassimi = 2000;

// The folder of this run's attachments, with a final separator (made and
// locked when missing; the folder "Temp" itself when it cannot be made).
QString Cartella_allegati();

// The attachment of the k-th person of a sending: "allegato k.pdf" in
// Cartella_allegati() (k in figures, without leading zeros).
QString Percorso_allegato(int k);

// Deletes the attachments 1 to kAllegatiMassimi left by this run's earlier
// sendings, and the attachment folders of runs that have ended (their lock
// free, or without one and untouched for a day); a missing file or one that
// cannot be deleted is passed over. The folders of runs still going, on any
// workstation, are left as they are. Nothing is removed through a link:
// "Temp" and the folders in it are opened without following one on their
// way (a link in the place of "Temp" leaves everything as it is; one in
// the place of a run's folder is left, no run's folder), and every file is
// removed inside the folder as it was opened (FileSpeciali.h).
void Cancella_allegati();

} // namespace zp
