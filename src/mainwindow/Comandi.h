// The command table of the main window.
//
// A click on a command item of the menu bar runs Esegui_comando with the
// item's key; the table says which window the key opens, whether modeless
// (a child window inside the main window) or modally, and whether the
// closed-windows rule applies first. The windows themselves are registered
// and opened through the shell's window registry (shell/RegistroFinestre.h):
// a command whose window has no factory yet does nothing.
#pragma once

#include "shell/RegistroFinestre.h"

#include <QString>
#include <vector>

namespace zp {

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

// The click handler of the menu bar: runs the command of the key. A key
// not in the table does nothing.
void Esegui_comando(const QString& chiave);

} // namespace zp
