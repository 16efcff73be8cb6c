// The checks a window runs when a field loses the focus (a name or a
// description already registered) must never keep the user in the window.
//
// Such a check runs whenever the user moves from the field to another
// control of the same window, by whatever key or in whatever direction (Tab
// from the last control round to the first too), but not when he clicks its
// cancel button (or presses its letter): leaving the window with "Annulla",
// Esc or the close box moves the focus out of the window (or hides it) and
// runs nothing, nor does a message box or another window taking the focus.
#pragma once

#include <functional>

class QAbstractButton;
class QEvent;
class QWidget;

namespace zp {

// True when `evento`, received by the field `campo` of `finestra`, is the
// focus leaving the field for another visible control of the window, other
// than `annulla` (which may be null) clicked or reached by its letter.
bool Uscita_verso_controllo(const QEvent* evento, const QWidget* campo, const QWidget* finestra,
                            const QWidget* annulla);

// The form a control belongs to: its window, or the window of the main
// window's work area that holds it.
const QWidget* ModuloDelControllo(const QWidget* controllo);

// True when `evento`, received by `campo`, is the focus leaving it for
// another visible control of its own form (ModuloDelControllo) other than a
// cancel button clicked: the "leaving" of a control that does not know its window
// when it is built.
bool Uscita_dal_modulo(const QEvent* evento, const QWidget* campo);

// The field's "leaving": calls `uscita` each time the focus leaves `campo`
// (or the control it hands its focus to, a combo box for its line editor)
// for another visible control of `finestra` but its cancel button clicked
// (`annulla`, which may be null, or any button PulsanteAnnulla knows),
// whether its text changed or not. With no `finestra` (a control built
// before it has a window) the window is the field's form at the time
// (ModuloDelControllo). The watch lives as long as the field.
void SuUscita(QWidget* campo, QWidget* finestra, std::function<void()> uscita, const QWidget* annulla = nullptr);

// The leaving of a control that rebuilds or reloads what the window holds
// from its value (the rows of a number of instalments, the text of a named
// letter): as SuUscita, but `uscita` runs only when the control shows
// another text than when the focus came into it from another control of
// the window, or when its last leaving refused the text it shows. Passing
// through the control, or turning to the page that opens on it, leaves
// what was typed elsewhere as it is.
void SuUscitaCambiata(QWidget* campo, QWidget* finestra, std::function<void()> uscita,
                      const QWidget* annulla = nullptr);

// The next leaving of `campo` (watched by SuUscitaCambiata) runs its action
// even with the text the control shows now: a command found what the
// window shows of that text out of date, and leaving the control with it
// again is choosing it again. Until the text changes or a leaving runs.
void RiscegliUscendo(QWidget* campo);

// A refusal on leaving is told once. When a field's leaving refuses (its
// check tells why and puts the focus back in the field), the text the field
// then shows is marked refused, until it changes or a leaving accepts it: a
// button's own check of that text refuses it without telling it again, and
// a date field does not turn it into today's date.
//
// The outcome of the leaving of `campo` just run: refused when the focus is
// back in the field. SuUscita notes it after its check; a field that runs
// its leaving itself (the date field's `uscito`) calls it after.
void EsitoUscita(QWidget* campo);
// True when the last leaving of `campo` (or of the control it hands its
// focus to) refused the text it shows now.
bool RifiutatoUscendo(const QWidget* campo);

// A press of a command button is one command of the user's from the move
// of the focus it makes (the leaving of the field left runs then, and may
// tell the user something) to the button's release, where the button's own
// checks run: the press by the mouse and by its Alt letter (which shows the
// button down for a moment before it acts) alike. The keyboard rules note
// each press as it begins (NotaPressione); PressioneInCorso tells whether a
// button so pressed is still down, so that what belongs to the end of a
// command (what was told in it is forgotten) waits for its release.
void NotaPressione(QAbstractButton* pulsante);
bool PressioneInCorso();

// Marks `pulsante` as its window's cancel button: leaving a field by
// clicking it runs no check of the field, and Esc presses it in the windows that answer
// Esc (RegoleTastiera).
void SegnaAnnulla(QAbstractButton* pulsante);
// True when `controllo` is a cancel button: one marked so, or one captioned
// "&Annulla".
bool PulsanteAnnulla(const QWidget* controllo);


} // namespace zp
