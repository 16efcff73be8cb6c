// The mouse on check boxes and option buttons as the user expects it, for
// every window at once:
//
// - A check box or an option button takes a click anywhere in its width,
//   as it is sized, not only on its box and the text of its caption: the
//   blank right of a short caption is still the control.
// - A label that captions a check box or an option button (one whose text
//   is too long for the control's own caption and wraps, made its buddy
//   with QLabel::setBuddy) is that caption: a click on it is a click on the
//   control (the focus goes to it, and it is ticked or chosen as by a click
//   on its caption).
//
// The same application style draws the arrows of the extension buttons of
// menu bars and toolbars itself, instead of reading Qt's image files for
// them (the first image file read loads every image plugin).
#pragma once

namespace zp {

// Installs the rules on the application (once; later calls do nothing).
// InstallaRegoleTastiera calls it.
void InstallaClicCaselle();

} // namespace zp
