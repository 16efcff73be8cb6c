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
class QTableView;
class QWidget;

namespace zp {

// Twips (1440 an inch) in pixels of the control's screen, rounded.
int Pixel_da_twips(const QWidget* controllo, int twips);

// Gives the window the size it opens at, in twips (its client area); the
// window still grows to what its controls need (Dimensione_necessaria), but
// not to show every column of its grids, which scroll within that size.
void Dimensione_in_twips(QWidget* finestra, int larghezza, int altezza);

// Gives the window the height `altezza` in twips (its client area), never
// less than its controls need, and the width it has once shown (else its
// controls' width), or more when they need it; a child window in its frame
// takes the frame with it. (A window of stages, which grows as the next
// stage comes in; placed afterwards by Colloca_al_centro.)
void Altezza_in_twips(QWidget* finestra, int altezza);

// Gives each grid of the window, laid out by the window's layouts, the
// minimum size that shows every visible column and up to ten of its rows
// without scrolling, never above `massimo`; a grid given a larger minimum
// keeps it.
void Misura_griglie(QWidget* finestra, const QSize& massimo);

// The grid keeps every column within its width, as long as the user has
// not sized a column himself: when the columns add up to more than the
// grid shows (a small screen), the wider ones give up room, never below
// what their values and their heading need; a heading then takes two
// lines rather than widen its column past the grid.
void Colonne_entro_griglia(QTableView* griglia);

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
// screen's available part; a negative `sinistra` centres it across. A frame
// larger than the area is first cut down to it, and the frame never goes
// past the area's right or bottom edge when the area has room for it.
void Colloca(QWidget* finestra, int sinistra, int alto);

// Places the window as Colloca does when it is first shown, in place of
// the place its area or its factory gave it.
void Colloca_all_apertura(QWidget* finestra, int sinistra, int alto);

// Places the window centred across the area that holds it, its top at
// 1/`parte` of the height the frame leaves free there (whole pixels): 8
// near the top, 2 centred both ways; cut down to the area as Colloca does.
void Colloca_al_centro(QWidget* finestra, int parte);

// Places the window as Colloca_al_centro does when it is first shown. The
// window registry places every window so; a window with a place of its own
// asks for it afterwards (Colloca_all_apertura, its own show), and that
// place is the one kept.
void Colloca_al_centro_all_apertura(QWidget* finestra, int parte);

} // namespace zp
