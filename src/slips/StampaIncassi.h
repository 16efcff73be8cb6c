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

// The slip of one receipt on the text-grid form in rec_modulo, `copie`
// copies (the number of the text; none for a text that is no number) in one
// document straight on the printer. The amounts are the amount received.
// `data` is the text of the window's date field.
void StampaIncassoTesto(const IncassoRegistrato& incasso, FinestraIncasso finestra, const QString& copie,
                        const QString& data);

// One slip of the visual form in rec_modulo2 (named `nome`) with a line for
// each receipt, in order, printed `copie` times through the preview
// window. Lines beyond the slip's 100 are left out after a message.
void StampaIncassiVisuale(const std::vector<IncassoRegistrato>& incassi, const QString& nome, const QString& copie,
                          const QString& data);

// The slip of the receipts from the form chosen (`scelta` as the list shows
// it, already read by LeggiModuloScelto): each receipt on its own text-grid
// slip, or all on one visual slip.
void StampaIncassi(const std::vector<IncassoRegistrato>& incassi, const QString& scelta, const QString& copie,
                   const QString& data, FinestraIncasso finestra);

} // namespace zp
