/*
 * Runs the shared cancellation window with cu true: the current procedure's registrations.
 */
#include "withholding/ANNRAK.h"

namespace zp {

ANNRAK::ANNRAK() : FinestraAnnullaRitenute("ANNRAK", QStringLiteral("Annullamento registrazione ritenuta d'acconto"), true) {}

} // namespace zp
