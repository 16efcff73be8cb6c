// The menu bar of the main window: the program's command vocabulary.
//
// The bar is described as data (TabellaBarraMenu) and built when the main
// window loads, by Crea_barra_menu; each menu is filled when first needed.
// Every command item carries a short key ("a1", "b3a", "kfj4"); a click on it
// hands the key to the command table (Comandi.h), which alone decides what
// the item does.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace zp {

// Kind of an entry of a menu, as given when the entry is added.
enum class TipoVoceMenu : int16_t {
    Comando = 0,    // command item: caption and key; a click sends the key
    Separatore = 1, // dividing line: no caption, no key, not clickable
    SottoMenu = 2,  // opens a sub-menu: caption and the sub-menu's key
};

struct VoceMenu {
    TipoVoceMenu tipo;
    // The item's key for a command item, the key of the sub-menu it opens
    // for a sub-menu item, empty for a separator.
    const char* chiave;
    // Caption (UTF-8); empty for a separator.
    const char* didascalia;
};

struct MenuBarra {
    const char* chiave;     // "ma" ... "mz"; sub-menus "mfs1".."mfs3", "mjs1".."mjs7"
    const char* didascalia; // caption on the bar; empty for a sub-menu
    char tastoAccesso;      // access letter of a bar menu; 0 for a sub-menu
    std::vector<VoceMenu> voci;

    bool sottoMenu() const { return didascalia[0] == '\0'; }
};

// Every menu in the order Crea_barra_menu adds it: each bar menu followed
// directly by the sub-menus that its items open, in the order of those items.
const std::vector<MenuBarra>& TabellaBarraMenu();

// The caption with its access key marked for the bar ("&Archivi"): an "&"
// before the first word that begins with the letter (either case), else
// before the letter's first occurrence; a "&" of the caption itself is
// doubled so that it shows as such.
QString DidascaliaConTasto(const QString& didascalia, char tasto);

// Access letters for the captions of one menu, top to bottom: for each
// caption the first letter (a-z, either case) not yet taken in that menu,
// preferring the initials of its words; 0 when every letter of it is taken.
std::vector<char> TastiAccesso(const std::vector<QString>& didascalie);

// Builds the bar into `Menu1`. Each menu becomes a QMenu whose objectName is
// the menu's key; each command item a QAction whose objectName and data are
// its key. A click on a command item calls `alClic` with the item's key.
// A menu gets its items (and its sub-menus) the first time it opens or is
// looked up with TrovaMenu/TrovaVoceMenu, so the bar costs little to build.
void Crea_barra_menu(QMenuBar* Menu1, std::function<void(const QString& chiave)> alClic);

// The menu of the bar with the given key, or nullptr; the menu has its items
// (a sub-menu's own menu is filled first).
QMenu* TrovaMenu(QMenuBar* Menu1, const QString& chiaveMenu);

// The command item `chiaveVoce` of the menu `chiaveMenu`, or nullptr when
// either key is unknown or the item does not belong to that menu.
QAction* TrovaVoceMenu(QMenuBar* Menu1, const QString& chiaveMenu, const QString& chiaveVoce);

// Switches the availability of an item; false when the item does not exist.
bool AbilitaVoceMenu(QMenuBar* Menu1, const QString& chiaveMenu, const QString& chiaveVoce, bool disponibile);

} // namespace zp
