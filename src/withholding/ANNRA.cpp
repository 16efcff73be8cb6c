/*
 * Runs the shared cancellation window with cu false: the previous procedure's registrations.
 */
#include "withholding/ANNRA.h"

namespace zp {

ANNRA::ANNRA() : FinestraAnnullaRitenute("ANNRA", QStringLiteral("(precedente) Annullamento registrazione ritenuta d'acconto"), false) {}

} // namespace zp
