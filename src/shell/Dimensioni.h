// The size a window opens at: never smaller than what its controls need.
//
// A window's own size hint can be smaller than the minimum it was given or
// than the rectangle its controls cover (controls placed by position), and
// a child window's frame knows nothing of either: the frame then cuts off
// lists and buttons. A child window's frame must also be wide enough to
// show the whole title in its title bar.
#pragma once

#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace zp {

// The size the window needs: the larger of its size (when it was given
// one) or its size hint, its layout's minimum, its own minimum and the
// rectangle its visible controls cover with the same margin on the right
// and at the bottom as on the left and at the top; never above its
// maximum.
QSize Dimensione_necessaria(QWidget* finestra);

// The width a child window's frame needs to show its whole title.
int Larghezza_titolo(const QMdiSubWindow* cornice);

// Grows a window of its own to the size it needs (before it is shown).
void Adatta_finestra(QWidget* finestra);

// Sizes a child window's frame so that it holds the window at `dimensione`
// (what Dimensione_necessaria gave before the window entered its frame)
// and shows the whole title.
void Adatta_cornice(QMdiSubWindow* cornice, const QSize& dimensione);

} // namespace zp
