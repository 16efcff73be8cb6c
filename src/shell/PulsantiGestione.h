// The command buttons of a window of the period or the condominium in use.
//
// Another workstation may delete the period in use, or the condominium in
// use with its last period, while a window of it is open here. A command
// button of such a window that needs what is gone (InUso), pressed
// afterwards (clicked, by its letter, Space or Enter), tells the user so,
// once in the command (Rifiuto_in_uso_eliminato), and its command does not
// run: nothing is read of what is gone, nor registered, inserted or
// printed. A button that needs nothing of it (a print or a copy of what
// the window shows, ComandoRichiede) acts as ever; the cancel button
// (PulsanteAnnulla) still closes the window.
#pragma once

#include "shell/RegistroFinestre.h"

class QAbstractButton;
class QWidget;

namespace zp {

// Watches the command buttons the window `finestra` holds now; each needs
// `richiede` unless it was told otherwise (ComandoRichiede).
void SorvegliaPulsantiGestione(QWidget* finestra, InUso richiede);

// The button `pulsante` needs `richiede`, whatever its window needs.
void ComandoRichiede(QAbstractButton* pulsante, InUso richiede);

// What is gone of what `richiede` names: true, the user told (once in the
// command), when it is; false when it is there, or for InUso::Nessuno.
bool Rifiuto_in_uso(InUso richiede);

} // namespace zp
