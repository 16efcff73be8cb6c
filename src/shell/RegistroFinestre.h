// The program's windows: registering them and opening them.
//
// Every window of the program exists at most once. Each subsystem registers
// the factory of each of its windows under the window's name, with what the
// window works on of what the user chose:
//
//     RegistraFinestra("REGSPE", InUso::Gestione, [] { return new REGSPE; });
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

// Creates a window of the program. The factory returns a new top-level
// widget (a QDialog or a plain QWidget) without a parent; the command table
// places it. When the widget has no objectName it gets the window's name.
using FabbricaFinestra = std::function<QWidget*()>;

// What a window (or one of its commands) works on, of what the user chose.
// Another workstation may delete the period in use, or the condominium in
// use with its last period, while this one works in it: what needs what is
// gone does not open, or does not act, and the user is told once
// (Rifiuto_in_uso_eliminato, Rifiuto_condominio_eliminato) before anything
// of it is read; the rest goes on.
enum class InUso : uint8_t {
    Gestione,   // the period in use: its archives (and its condominium's)
    Condominio, // the condominium in use alone: its own archives (the
                // allocation tables, the expense items), its record in the
                // registry; it works on once only its period is deleted
    Nessuno,    // neither: the program's own archives, every condominium,
                // the files of the data folder, what the window shows
};

// A command button of a window that needs other than its window does (the
// button's objectName): a print or a copy of what the window shows, which
// reads nothing again, needs nothing (InUso::Nessuno); a deletion that
// looks at the period's registrations, in a window of the condominium,
// needs the period.
struct ComandoInUso {
    const char* pulsante;
    InUso richiede;
};

// Registers (or replaces) the factory of the window `nome`, which works on
// `richiede`; its command buttons need the same but for those named in
// `comandi`. A window of what is gone, once another workstation deleted
// it, does not open; a command button of one opened before, pressed, does
// nothing (SorvegliaPulsantiGestione).
void RegistraFinestra(const QString& nome, InUso richiede, FabbricaFinestra fabbrica,
                      std::vector<ComandoInUso> comandi = {});

bool FinestraRegistrata(const QString& nome);
// The names of the windows with a factory, in name order.
QStringList FinestreRegistrate();

// The window's instance while it is loaded (shown or hidden), else nullptr.
QWidget* Finestra(const QString& nome);

// Shows the window `nome`: creates it when it is not loaded, then shows it
// in the given way; a loaded window is shown again and brought to the
// front unchanged. A window of what is gone (see InUso) is not created,
// the user told: nullptr. Returns the window for the modeless ways; a modal window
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
