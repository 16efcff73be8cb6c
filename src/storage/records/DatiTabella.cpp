/*
 * Defines the global "tab" buffers and maps a table's kind to its Italian label.
 */
#include "storage/records/DatiTabella.h"

namespace zp {

DatiTabella rec_tab;
DatiTabella recw_tab;

QString EtichettaTipoTabella(int16_t tipo)
{
    switch (tipo) {
    case TipoTabella_Millesimale: return QStringLiteral("Millesimale");
    case TipoTabella_Percentuale: return QStringLiteral("Percentuale");
    case TipoTabella_MetriQuadrati: return QStringLiteral("Metri quadrati");
    case TipoTabella_Persone: return QStringLiteral("Persone");
    case TipoTabella_Contatori: return QStringLiteral("Contatori");
    case TipoTabella_Mista: return QStringLiteral("Mista");
    // Reached by 0 too, the kind of a record not yet filled in, so such a table gets an empty
    // label.
    default: return QString();
    }
}

} // namespace zp
