// The keyboard and the mouse as every window of the program expects them,
// one rule each, for all windows at once:
//
// - A button's shortcut (Alt and its underlined letter) moves the focus to
//   the button first, as a click does: the field being left is judged and
//   runs its leaving (SuUscita), and the button acts only when the focus
//   has reached it, or when the leaving handed the focus on to another
//   control without refusing.
// - A click (or a shortcut) whose move of the focus a field refused on
//   leaving (the focus back in the field, or a message told) is over: the
//   control clicked is not pressed, nor left drawn pressed, whether the
//   message was answered at once or after a while.
// - Esc acts only in the windows that answer it (EscDellaFinestra): it
//   closes the window or presses its cancel button, whatever control has
//   the focus (the window sees the key before its controls); elsewhere it
//   does nothing, and what was typed stays. A control that uses Esc itself
//   (a grid's cell being edited drops its edit) has it first.
// - An Alt letter that one control of the window alone has presses its
//   button (a label's hands the focus to its field). A letter that several
//   controls of the window share moves the focus to the next of them after
//   the focus in the tab order (from the last back to the first: a label's
//   field, or the button itself) and presses none; Enter or Space then
//   presses the button reached. A control hidden (on a page not shown) or
//   disabled does not count. A letter that no control of the window and no
//   menu has types nothing.
// - Enter on a command button that has the focus presses it, as Space
//   does. Enter that the controls leave unused presses the window's
//   default button (SegnaPredefinito), in the windows that have one.
// - No grid keeps the keyboard: Tab goes from cell to cell as the grid
//   moves it, and from the last cell on to the next control of the window
//   (Shift+Tab from the first cell to the previous one); Ctrl+Tab
//   (Ctrl+Shift+Tab) leaves it from any cell.
// - On a page of tabs, Ctrl+Tab and Ctrl+PgDn (Ctrl+Shift+Tab, Ctrl+PgUp)
//   turn the page from any control of it, a grid's cell too, and from the
//   strip of tabs. The strip is a stop of Tab, where it stands in the
//   window, and its arrows turn the page; Tab then goes through the
//   controls of the page shown.
// - A grid the user cannot type into (a view, a list of figures) keeps no
//   Tab at all: Tab goes on to the next control of the window at once
//   (Shift+Tab to the previous one); the arrows still move among its
//   cells.
// - Ctrl+F4 closes the window of the work area that has the focus,
//   whatever control of it has the focus.
// - A drop-down list the user cannot type into opens on F4 or Alt+Down,
//   never on Space: the characters typed, a blank among them, choose an
//   entry by its beginning (ScegliPerIniziale). Alt+Down (or F4) on a
//   grid's cell that is edited in a drop-down list opens the edit with its
//   list dropped.
// - Tab and Shift+Tab go through the controls of a window as the window
//   shows them (OrdineTab), round from the last to the first and back,
//   whatever order they were made in: a window built on another one has
//   its own controls where they stand, not after the buttons of the window
//   it is built on. A grid that moves among its cells keeps its Tab as
//   said above.
// - A text of several lines is a text box: Tab (Shift+Tab) leaves it for
//   the next (previous) control, whatever it holds; only a word
//   processor's page (TabNelTesto) keeps Tab as a character.
// - A list (a list box, a list view) that has no current line when the
//   keyboard comes into it takes its first line at the first Down (or
//   Up), as a list box does.
// - A window opens with the focus on the first control of its tab order
//   that takes typing or a click; a tab strip is not one. A window that
//   gives the focus to a control of its own while it loads keeps it. A
//   window of its own is brought to the front and activated once shown,
//   and when it is first activated the keyboard is on that control, under
//   any window manager.
// - A modal window that closes (a window or dialog opened modally, a
//   message box, a system's dialog of files or printers) gives the
//   keyboard back at once to the modal window still open under it, else to
//   the window that had it when it opened, else to the window it was
//   opened over, else to the main window: the menu's Alt letters act with
//   no click, under any window manager or none.
//
// The rules apply to the program's own windows and dialogs (those with a
// name), not to pop-ups, menus and the system's dialogs (files, printers,
// message boxes), which keep their own keys; the keyboard given back when a
// modal window closes applies to all of them.
#pragma once

#include <QList>

class QAbstractButton;
class QRadioButton;
class QString;
class QWidget;

namespace zp {

// What Esc does in a window.
enum class AzioneEsc {
    Nessuna,  // nothing: the window stays as it is
    Chiude,   // the window closes (a dialog is rejected)
    Annulla,  // the window's cancel button is pressed (closes when there is none)
};

// The Esc of the window named `nome` (its objectName); Nessuna for a window
// that does not answer it. The table lives in TabellaEsc.cpp.
AzioneEsc EscDellaFinestra(const QString& nome);

// Installs the rules on the application (once; later calls do nothing),
// with the mouse's on check boxes and option buttons (ClicCaselle.h). The
// program and the test programs call it after creating the application;
// the fields call it as they are built.
void InstallaRegoleTastiera();

// `controllo` uses Esc itself (an editor that drops its edit): the window
// has the key only when the control leaves it unused.
void UsaEsc(QWidget* controllo);

// `testo` (a text of several lines) keeps Tab as a character typed, as a
// word processor's page does.
void TabNelTesto(QWidget* testo);

// Enter, left unused by the controls of the button's window, presses
// `pulsante` (while it is visible and enabled).
void SegnaPredefinito(QAbstractButton* pulsante);

// The first control of the tab order of `finestra` that takes the focus
// from the keyboard (visible, enabled, no tab strip), or nullptr.
QWidget* PrimoControllo(QWidget* finestra);

// The tab order of `finestra`: the controls that Tab stops at (visible,
// enabled, taking the focus from the keyboard; of a group of option
// buttons the one chosen) as the window shows them, top to bottom and,
// side by side, left to right. The controls of a container (a frame, the
// page of tabs shown, a scroll area) come together where the container
// stands; a scroll area that shows controls is no stop itself. Check
// boxes in columns of a grid (CaselleInColonne) come together where they
// stand, in the order the window numbers them: down each column, then the
// next. A container marked with OrdineProprio keeps the order its controls
// were given.
QList<QWidget*> OrdineTab(QWidget* finestra);

// The controls of `contenitore` keep the tab order the window gave them
// (QWidget::setTabOrder, or the order they were made in).
void OrdineProprio(QWidget* contenitore);

// The option buttons that `opzione` is chosen among (its exclusive group,
// or the auto-exclusive buttons beside it), itself included; empty when it
// stands alone.
QList<QAbstractButton*> GruppoOpzioni(const QRadioButton* opzione);

} // namespace zp
