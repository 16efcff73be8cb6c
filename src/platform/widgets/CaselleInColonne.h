// Check boxes that stand in columns (or rows) of a grid, as the lists of
// columns of the prints have them: Tab takes them in the order the window
// numbers them, down each column and then the next where they are numbered
// down the columns, not across the window as it reads.
#pragma once

#include <QList>

class QWidget;

namespace zp {

// The groups of check boxes of `contenitore` that stand in a grid of its
// own, each box in a cell of its own, on two rows or more and two columns
// or more: each group in the order the window gave its boxes (the order
// they were made in, or QWidget::setTabOrder's), which is their numbering.
// Only the boxes shown count.
QList<QList<QWidget*>> CaselleInColonne(QWidget* contenitore);

} // namespace zp
