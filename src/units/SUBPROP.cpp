/*
 * Gives the shared succession window its owner side: the constructor only passes
 * LatoSubentro::Proprietario, the names and the wording to FinestraSubentro, and adds no state or
 * steps of its own to what the base does.
 */
#include "units/SUBPROP.h"

namespace zp {

SUBPROP::SUBPROP(QWidget* genitore)
    : FinestraSubentro(LatoSubentro::Proprietario,
                       {QStringLiteral("SUBPROP"), QStringLiteral("Registrazione subentro proprietario"),
                        QStringLiteral("combo2"),
                        QStringLiteral("Le rate del bilancio preventivo selezionate saranno cancellate dal vecchio "
                                       "proprietario ed imputate al nuovo subentro."),
                        QStringLiteral("Le rate in grigio hanno pagamenti registrati: restano al vecchio "
                                       "proprietario.")},
                       genitore)
{
}

} // namespace zp
