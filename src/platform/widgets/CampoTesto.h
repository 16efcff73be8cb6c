// A text field that never takes some characters: refused as they are typed
// or pasted (a paste holding one is refused whole), with a beep.
#pragma once

#include <QString>

class QLineEdit;

namespace zp {

void RifiutaCaratteri(QLineEdit* campo, const QString& caratteri);

} // namespace zp
