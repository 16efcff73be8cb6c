// The size a window opens at: never smaller than what its controls need.
//
// A window's own size hint can be smaller than the minimum it was given or
// than the rectangle its controls cover (controls placed by position), and
// a child window's frame knows nothing of either: the frame then cuts off
// lists and buttons. A child window's frame must also be wide enough to
// show the whole title in its title bar. A grid shows all its columns, and
// up to ten of its rows, when the screen leaves room for them.
#pragma once

#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace zp {

// Gives each grid of the window, laid out by the window's layouts, the
// minimum size that shows every visible column and up to ten of its rows
// without scrolling, never above `massimo`; a grid given a larger minimum
// keeps it.
void Misura_griglie(QWidget* finestra, const QSize& massimo);

// The size the window needs: the larger of its size (when it was given
// one) or its size hint, its layout's minimum, its own minimum and the
// rectangle its visible controls cover with the same margin on the right
// and at the bottom as on the left and at the top; never above its
// maximum. Its grids are measured first (Misura_griglie) within the area
// that will hold the window: the main window's child area, else the screen.
QSize Dimensione_necessaria(QWidget* finestra);

// The width a child window's frame needs to show its whole title.
int Larghezza_titolo(const QMdiSubWindow* cornice);

// Grows a window of its own to the size it needs (before it is shown).
void Adatta_finestra(QWidget* finestra);

// Sizes a child window's frame so that it holds the window at `dimensione`
// (what Dimensione_necessaria gave before the window entered its frame)
// and shows the whole title.
void Adatta_cornice(QMdiSubWindow* cornice, const QSize& dimensione);

// The area a window is placed in: the main window's child area for a child
// window, else the screen's available part (invalid when there is none);
// `cornice` is set to what moves: the child window's frame, or the window.
QRect Area_collocazione(QWidget* finestra, QWidget** cornice);

// Places the window (its frame, for a child window) at `sinistra`, `alto`
// pixels in the area that holds it: the main window's child area, or the
// screen's available part; a negative `sinistra` centres it across.
void Colloca(QWidget* finestra, int sinistra, int alto);

// Places the window as Colloca does when it is first shown, in place of
// the place its area or its factory gave it.
void Colloca_all_apertura(QWidget* finestra, int sinistra, int alto);

} // namespace zp
