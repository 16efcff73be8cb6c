#include "units/SUBINQ.h"

namespace zp {

// The window has no cancel button and no key handler: Escape leaves it open.
SUBINQ::SUBINQ(QWidget* genitore)
    : FinestraSubentro(LatoSubentro::Inquilino,
                       {QStringLiteral("SUBINQ"), QStringLiteral("Registrazione subentro inquilino"),
                        QStringLiteral("Combo2"),
                        QStringLiteral("Le rate del bilancio preventivo selezionate saranno cancellate dal vecchio "
                                       "inquilino ed imputate al nuovo subentro."),
                        QStringLiteral("Le rate in grigio hanno pagamenti registrati: restano al vecchio "
                                       "inquilino.")},
                       genitore)
{
}

} // namespace zp
