// The choice of a line in a list, a table or a tree whose line fills the
// window's fields: the line is chosen by the mouse and by the keyboard alike.
#pragma once

#include <QModelIndex>

#include <functional>

class QAbstractItemView;
class QObject;

namespace zp {

// Calls `scelta` with the current index each time the user chooses a line of
// `vista`: when another line becomes the current selected one, by a click or
// by the keyboard (arrows, Page Up and Down, Home, End, a typed letter, the
// program's own setCurrentRow), and when the line already chosen is clicked
// again (so that a click brings its values back into the fields). A line
// that is current without being selected (the focus coming into the list,
// Ctrl with an arrow in a list of several choices), and the list emptied or
// refilled, choose nothing. `contesto` owns the connections.
void SuSceltaRiga(QAbstractItemView* vista, QObject* contesto, std::function<void(const QModelIndex&)> scelta);

} // namespace zp
