// The width a text field needs to show a text whole.
#pragma once

#include <QString>

class QLineEdit;

namespace zp {

// The width at which `campo`, in its font, frame and margins, shows `testo`
// whole with the cursor after it.
int Larghezza_per_testo(const QLineEdit* campo, const QString& testo);

// Widens `campo` (its minimum width) so that it shows `testo` whole: the
// text the program puts in it.
void Mostra_intero(QLineEdit* campo, const QString& testo);

} // namespace zp
