// Numeric entry: the numeric keypad's decimal key types a comma, the
// program's decimal separator, in every field of a window.
#pragma once

class QWidget;

namespace zp {

// From now on, while the window lives, the keypad's decimal key pressed in
// the window or in any of its controls types ",".
void AbilitaVirgolaTastierino(QWidget* finestra);

} // namespace zp
