// SITFON "Situazione fondi": the balance of every fund with the grand total,
// and its print.
#pragma once

#include "treasury/SITCC.h"

namespace zp {

class SITFON : public FinestraSituazione {
    Q_OBJECT

public:
    SITFON();
};

} // namespace zp
