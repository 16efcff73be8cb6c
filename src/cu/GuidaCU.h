// The help text of the CU window's tab "Guida": its lines, each ended by
// CR LF.
#pragma once

#include <QString>

namespace zp {

QString TestoGuidaCU();

} // namespace zp
