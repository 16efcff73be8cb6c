// The program's windows: registering them and opening them.
//
// Every window of the program exists at most once. Each subsystem registers
// the factory of each of its windows under the window's name:
//
//     RegistraFinestra("REGSPE", [] { return new REGSPE; });
//
// The first command that needs the window creates it through the factory;
// while it is open a further command brings it to the front unchanged;
// closing it unloads it (deletes it), and the next command creates it
// afresh. The windows open inside the main window when there is one
// (shell/Principale.h); the command table that maps the menu keys to the
// windows belongs to the main window (mainwindow/Comandi.h).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace zp {

// How a window is shown.
enum class Apertura {
    NonModale,       // modeless child window inside the main window
    Modale,          // modal window of its own over the main window; the
                     // caller waits until it closes, then it is unloaded
    FinestraPropria, // modeless window of its own over the main window
};

// Creates a window of the program. The factory returns a new top-level
// widget (a QDialog or a plain QWidget) without a parent; the command table
// places it. When the widget has no objectName it gets the window's name.
using FabbricaFinestra = std::function<QWidget*()>;

// Registers (or replaces) the factory of the window `nome`.
void RegistraFinestra(const QString& nome, FabbricaFinestra fabbrica);

// A window works on the condominium and the period in use unless it is
// named here: one that works without them (the choice of the period, a new
// condominium, the backups and the restore, the deletion of archives, the
// program's own archives). A window of the period in use, once another
// workstation deleted the period (or the condominium) in use, does not
// open: the user is told once (Rifiuto_in_uso_eliminato), before anything
// of it is read; and the command buttons of one opened before tell it and
// do nothing (SorvegliaPulsantiGestione).
void SenzaGestioneInUso(const QStringList& nomi);

bool FinestraRegistrata(const QString& nome);
// The names of the windows with a factory, in name order.
QStringList FinestreRegistrate();

// The window's instance while it is loaded (shown or hidden), else nullptr.
QWidget* Finestra(const QString& nome);

// Shows the window `nome`: creates it when it is not loaded, then shows it
// in the given way; a loaded window is shown again and brought to the
// front unchanged. A window of the period in use that is gone (see
// SenzaGestioneInUso) is not created: nullptr. Returns the window for the modeless ways; a modal window
// runs its whole life inside the call, which returns nullptr. A window with
// no factory: nothing happens, nullptr. A failure while the window is
// created: a beep and the failure's description under the title "Errore".
QWidget* MostraFinestra(const QString& nome, Apertura apertura);

// Counts the visible windows of the program, the main window included:
// every visible window of its own and every visible child window of the
// main window (a minimised one too; a hidden one not).
int16_t Conta_finestre_visibili();

// The closed-windows rule: sets `contatore1` to the number of visible
// windows; when it is 2 or more, a beep and "Tutte le finestre devono essere
// chiuse" (style 48, empty title) and false; otherwise true.
bool Regola_finestre_chiuse();

} // namespace zp
