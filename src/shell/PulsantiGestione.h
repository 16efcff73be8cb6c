// The command buttons of a window of the period in use.
//
// Another workstation may delete the period in use, or the condominium in
// use with its last period, while a window of it is open here. A command
// button of such a window pressed afterwards (clicked, by its letter,
// Space or Enter) tells the user so, once in the command
// (Rifiuto_in_uso_eliminato), and its command does not run: nothing is read
// of what is gone, nor registered, inserted or printed. The cancel button
// (PulsanteAnnulla) still closes the window.
#pragma once

class QWidget;

namespace zp {

// Watches the command buttons the window `finestra` holds now.
void SorvegliaPulsantiGestione(QWidget* finestra);

} // namespace zp
