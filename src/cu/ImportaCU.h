// The certification rows made from the 2014 withholding registrations of
// the previous procedure: one row per supplier whose 2014 withholdings do
// not add up to zero.
#pragma once

#include "cu/FileCU.h"

#include <QString>
#include <vector>

namespace zp {

// The rows of the suppliers given (their codes, in the window's name
// order), each with the causale of the item `voce_causale` (its first two
// characters). Reads "ff" once and "mra" once. A code no longer in "ff"
// gives no row. Amounts "###0.00" with the decimal comma.
std::vector<RigaCU> RigheRitenute2014(const std::vector<QString>& codici, const QString& voce_causale);

} // namespace zp
