// What the keyboard does in a list of choices (a combo box), the same in
// every window that asks for it.
#pragma once

#include <functional>

class QComboBox;

namespace zp {

// Delete in the list (or in its line editor) chooses nothing: no item is
// current and the text typed goes. The key goes no further.
void CancSvuotaLista(QComboBox* lista);

// How Ctrl+A ends once the list is filled again.
enum class DopoCtrlA {
    Fermo,   // the key goes no further
    Prosegue // the key goes on to the list (its text is selected)
};

// Ctrl+A in the list (or in its line editor) fills it again: `riempi`
// empties it and reads its items anew (an item registered in another
// window comes in).
void CtrlARiempieLista(QComboBox* lista, std::function<void()> riempi, DopoCtrlA dopo = DopoCtrlA::Fermo);

} // namespace zp
