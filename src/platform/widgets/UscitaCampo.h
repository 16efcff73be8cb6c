// The checks a window runs when a field loses the focus (a name or a
// description already registered) must never keep the user in the window.
//
// Such a check runs only when the user moves from the field to another
// control of the same window, and not to its cancel button: leaving the
// window with "Annulla", Esc or the close box moves the focus out of the
// window (or hides it) and runs nothing, nor does a message box or another
// window taking the focus.
#pragma once

class QAbstractButton;
class QEvent;
class QWidget;

namespace zp {

// True when `evento`, received by the field `campo` of `finestra`, is the
// focus leaving the field for another visible control of the window other
// than `annulla` (which may be null).
bool Uscita_verso_controllo(const QEvent* evento, const QWidget* campo, const QWidget* finestra,
                            const QWidget* annulla);

// Makes Esc, pressed in the window and left unused by its controls, press
// the window's cancel button.
void Esc_preme_annulla(QWidget* finestra, QAbstractButton* annulla);

} // namespace zp
