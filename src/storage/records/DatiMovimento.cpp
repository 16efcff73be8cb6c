/*
 * Defines the registration buffers and turns a numeric kind into the label shown in lists.
 */
#include "storage/records/DatiMovimento.h"

namespace zp {

DatiMovimento rec_mc;
DatiMovimento recw_mc;

QString EtichettaTipoMovimento(int16_t tipo)
{
    switch (tipo) {
    case TipoMovimento_SpesaDaRipartire: return QStringLiteral("Spesa da ripartire");
    case 2: // written by nothing, but shown when met
    case TipoMovimento_AccreditoDaRipartire: return QStringLiteral("Accredito da ripartire");
    case TipoMovimento_SpesaIndividuale:
    // Kinds 3 and 4 share this text, so a label cannot be mapped back to one kind.
    case TipoMovimento_SpesaIndividualeCollettiva: return QStringLiteral("Spesa individuale");
    case TipoMovimento_Incasso: return QStringLiteral("Incasso");
    case TipoMovimento_IncassoAcconto: return QStringLiteral("Incasso acconto");
    case TipoMovimento_AccreditoIndividuale: return QStringLiteral("Accredito individuale");
    case TipoMovimento_UtilizzoFondo: return QStringLiteral("Utilizzo fondo");
    // A fresh record has tipo 0 and lands here.
    default: return QString();
    }
}

} // namespace zp
