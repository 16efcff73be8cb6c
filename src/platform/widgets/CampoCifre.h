// A field of digits only (postal codes, bank codes, numbers, years): any
// other character is refused as it is typed or pasted, with a beep;
// backspace and the movement keys work.
#pragma once

#include "platform/widgets/CampoNumero.h"

namespace zp {

class CampoCifre : public CampoNumero {
    Q_OBJECT

public:
    CampoCifre(const char* nome, int lunghezza, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

} // namespace zp
