// The slips of the receipts just registered, from the print form chosen in
// the receipt windows.
#pragma once

#include "slips/IncassiBollettino.h"

#include <QString>
#include <vector>

namespace zp {

// Which window prints: the one of a due typed by its number values the
// unit, the due's date and its number on a text-grid form; the one of a
// person's dues leaves them blank.
enum class FinestraIncasso { Riferimento, Persona };

// What a slip that was not printed means for its receipt, said after the
// print's failure: the receipt is registered all the same, and its slip is
// printed again by the receipt slip of a due, not by a second receipt.
inline const QString kIncassoRegistratoSenzaBollettino = QStringLiteral(
    "L'incasso è stato registrato, ma il suo bollettino non è stato stampato: per stamparlo usare \"Stampa "
    "ricevuta incasso da riferimento\" del menu Bollettini, senza registrare di nuovo l'incasso.");
// The same for the receipts of a person's dues.
inline const QString kIncassiRegistratiSenzaBollettini = QStringLiteral(
    "Gli incassi sono registrati ugualmente; i bollettini non stampati si stampano con \"Stampa ricevuta "
    "incasso da riferimento\" del menu Bollettini, senza registrare di nuovo gli incassi.");

// The slip of one receipt on the text-grid form in rec_modulo, `copie`
// copies (the number of the text; none for a text that is no number) in one
// document straight on the printer. The amounts are the amount received.
// `data` is the text of the window's date field. False when the print
// failed (reported).
bool StampaIncassoTesto(const IncassoRegistrato& incasso, FinestraIncasso finestra, const QString& copie,
                        const QString& data);

// One slip of the visual form in rec_modulo2 (named `nome`) with a line for
// each receipt, in order, printed `copie` times through the preview
// window. Lines beyond the slip's 100 are left out after a message. False
// when the form is missing or a copy was not printed (reported; the copies
// after it are not tried).
bool StampaIncassiVisuale(const std::vector<IncassoRegistrato>& incassi, const QString& nome, const QString& copie,
                          const QString& data);

// The slip of the receipts from the form chosen (`scelta` as the list shows
// it, already read by LeggiModuloScelto): each receipt on its own text-grid
// slip, or all on one visual slip. The first slip that fails (reported)
// ends the printing; false then.
bool StampaIncassi(const std::vector<IncassoRegistrato>& incassi, const QString& scelta, const QString& copie,
                   const QString& data, FinestraIncasso finestra);

} // namespace zp
