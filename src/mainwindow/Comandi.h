// The command table and the program's windows.
//
// A click on a command item of the menu bar runs Esegui_comando with the
// item's key; the table says which window the key opens, whether modeless
// (a child window inside the main window) or modally, and whether the
// closed-windows rule applies first.
//
// Every window of the program exists at most once. Each subsystem registers
// the factory of each of its windows under the window's name:
//
//     RegistraFinestra("REGSPE", [] { return new REGSPE; });
//
// The first command that needs the window creates it through the factory;
// while it is open a further command brings it to the front unchanged;
// closing it unloads it (deletes it), and the next command creates it
// afresh. A command whose window has no factory yet does nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace zp {

// How a window is shown.
enum class Apertura {
    NonModale,       // modeless child window inside the main window
    Modale,          // modal window of its own over the main window; the
                     // caller waits until it closes, then it is unloaded
    FinestraPropria, // modeless window of its own over the main window
};

struct RigaComando {
    const char* chiave;   // command key of the menu bar
    const char* finestra; // window name
    Apertura apertura;    // NonModale or Modale
    bool finestreChiuse;  // the closed-windows rule applies first
};

// The command table, in the order of the menu bar (each sub-menu at the
// item that opens it); a key that no menu item carries ("e17") stands after
// the keys of the menu it belongs to.
const std::vector<RigaComando>& TabellaComandi();

// The row of a key (exact comparison), or nullptr.
const RigaComando* TrovaComando(const QString& chiave);

// Creates a window of the program. The factory returns a new top-level
// widget (a QDialog or a plain QWidget) without a parent; the command table
// places it. When the widget has no objectName it gets the window's name.
using FabbricaFinestra = std::function<QWidget*()>;

// Registers (or replaces) the factory of the window `nome`.
void RegistraFinestra(const QString& nome, FabbricaFinestra fabbrica);
bool FinestraRegistrata(const QString& nome);

// The window's instance while it is loaded (shown or hidden), else nullptr.
QWidget* Finestra(const QString& nome);

// Shows the window `nome`: creates it when it is not loaded, then shows it
// in the given way; a loaded window is shown again and brought to the
// front unchanged. Returns the window for the modeless ways; a modal window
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

// The click handler of the menu bar: runs the command of the key. A key
// not in the table does nothing.
void Esegui_comando(const QString& chiave);

} // namespace zp
