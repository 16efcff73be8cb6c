// What the keyboard does in a list of choices (a combo box), the same in
// every window that asks for it.
#pragma once

#include <functional>

class QComboBox;
class QObject;
class QString;

namespace zp {

// What a list one types into does with what is typed.
enum class Digitazione {
    // An auto-completing list: what is typed is completed, in the line,
    // with the first entry that begins with it (in either case): "Ne"
    // shows "Neri Paolo", the part added selected, so that the next
    // character typed goes on from "Ne".
    Completata,
    // A plain list (a combo box): what is typed stays as typed, never
    // completed: "Ross" stays "Ross" when "Rossi Mario" is listed.
    Semplice
};

// Makes `lista` a list of entries to choose from that the user types into,
// completing what he types or not as `modo` says. Leaving the list (or
// Return) with the whole text of an entry (in either case) chooses that
// entry, as a click on it does (activated); a text that is no entry's (or
// none) leaves no entry chosen, the text staying as typed.
void ListaDaDigitare(QComboBox* lista, Digitazione modo);

// An auto-completing list: ListaDaDigitare, Digitazione::Completata.
void ListaCompletamento(QComboBox* lista);

// The completion alone of an auto-completing list: `lista` is typed into,
// and what is typed is completed in the line as ListaCompletamento says;
// what leaving the list does is the window's own.
void CompletaDigitando(QComboBox* lista);

// True when `lista` completes what is typed into it (CompletaDigitando,
// ListaCompletamento).
bool ListaCheCompleta(const QComboBox* lista);

// A list one types into that is no auto-completing one (a plain combo
// box): what is typed stays as typed, never completed with an entry that
// begins with it ("Conv" stays "Conv" when "Convocazione assemblea" is
// listed), so that a new name beginning like a listed one can be typed.
// The keyboard rules give it to every such list of a window of the
// program.
void ListaSenzaCompletamento(QComboBox* lista);

// Calls `scelta` each time the user's choice in `lista` (a list one types
// into, ListaDaDigitare) changes: when he chooses an entry (activated),
// and when he leaves the list (or presses Return) with a text that names
// none of its entries, which leaves none chosen. What the window shows of
// the entry chosen before then goes with it. `contesto` owns the
// connections.
void SuSceltaLista(QComboBox* lista, QObject* contesto, std::function<void()> scelta);

// Calls `scelta` when the user chooses an entry of `lista`, a plain list
// one types into, from its list: clicked (or taken with Return) in the
// open list, or reached with the arrows. A text typed, even an entry's,
// and left or confirmed with Return calls nothing: what the last entry
// chosen did stands. `contesto` owns the connection.
void SuVoceDallElenco(QComboBox* lista, QObject* contesto, std::function<void()> scelta);

// Makes `lista` a drop-down list to choose from, never typed into. A line
// editor it had goes at once: left to go later, it would take the focus
// away from the list (its focus stands for the list's), so that a window
// opening on the list would have no control focused.
void ListaDaScegliere(QComboBox* lista);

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

// The characters `testo` typed in a drop-down list the user cannot type
// into (the keyboard rules give it every such list): they choose an entry
// by its beginning, as the system's lists do. What is typed within the
// system's interval for typing (QApplication::keyboardInputInterval), the
// focus staying in the list, adds to what was typed before, a blank too;
// the first entry from the current one on that begins with it (in either
// case) is chosen, as a click on it chooses (activated). A single
// character, or one typed again and again, goes on to the next entry that
// begins with it. Nothing begins with what was typed: the entry stays.
// False when `testo` is no typed character (the key is not the list's to
// use here). `trovata`, when given, tells whether an entry begins with what
// was typed (the entry then current).
bool ScegliPerIniziale(QComboBox* lista, const QString& testo, bool* trovata = nullptr);

} // namespace zp
