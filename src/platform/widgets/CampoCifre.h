// A field of digits only (postal codes, bank codes, numbers, years): any
// other character, or a digit beyond its length, is refused as it is typed
// or pasted, with a beep (a paste that does not fit is refused whole, never
// cut); backspace and the movement keys work.
#pragma once

#include "platform/widgets/CampoNumero.h"

namespace zp {

class CampoCifre : public CampoNumero {
    Q_OBJECT

public:
    CampoCifre(const char* nome, int lunghezza, QWidget* parent = nullptr);
};

} // namespace zp
