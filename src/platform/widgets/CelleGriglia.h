// What a grid of cells the user types into does with his clicks and keys: a
// cell takes what is typed in the cell that shows the caret.
//
// A click on the cell that is already the current one opens its edit at
// once, not after the double-click interval: the keys typed meanwhile would
// otherwise be refused by the view and taken as a search that moves the
// current cell to another row, where the edit then opens and takes the
// rest of the keys. Typing never moves the current cell: a key that cannot
// start an edit (a cell that is locked) does nothing.
//
// A grid view gets this by deriving from CelleGriglia<its view class>.
#pragma once

#include <QAbstractItemView>

namespace zp {

template <class Vista>
class CelleGriglia : public Vista {
public:
    using Vista::Vista;
    using Vista::edit;

    void keyboardSearch(const QString&) override {}

protected:
    bool edit(const QModelIndex& indice, QAbstractItemView::EditTrigger causa, QEvent* evento) override
    {
        if (causa == QAbstractItemView::SelectedClicked && (this->editTriggers() & QAbstractItemView::SelectedClicked))
            return Vista::edit(indice, QAbstractItemView::AllEditTriggers, nullptr);
        return Vista::edit(indice, causa, evento);
    }
};

} // namespace zp
