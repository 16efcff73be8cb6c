// The virtual allocator: how an amount of an expense item would be spread
// over the units, computed by the budget's allocation engine into the units'
// work totals `ripartite_*` and laid out in the spreadsheet, unit by unit
// with its owner's and its tenant's share. Nothing is registered.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QString>
#include <QStringList>
#include <map>

namespace zp {

class FoglioModello;

struct EsitoRipartitoreVirtuale {
    // Every unit of the period in key order, with ripartite_proprietario and
    // ripartite_inquilino holding the allocation and the two "prec" totals 0.
    std::map<QString, DatiUnita> unita;
    // Messages of the engine for the user (a missing table...).
    QStringList avvisi;
    // False when the units could not be rewritten (reported; none changed).
    bool scritto = false;
};

// Clears the four work totals of every unit, allocates `importo` of `voce`
// (through the building split for an item of the whole supercondominium;
// otherwise over `edificio`, "01" outside a supercondominium) and rewrites
// every unit once, all or nothing.
EsitoRipartitoreVirtuale CalcolaRipartizioneVirtuale(const DatiVoceSpesa& voce, Currency importo,
                                                     const QString& edificio);

// The sheet: the title line with the item, its table and the amount as the
// field shows it, a heading block per building, three rows per unit.
void CompilaFoglioRipartizioneVirtuale(FoglioModello& foglio, const std::map<QString, DatiUnita>& unita,
                                       const QString& voce, const QString& tabella, const QString& importo);

// The message of an item text that names no item.
QString MessaggioVoceVirtualeNonRegistrata();

} // namespace zp
