// The width a text field needs to show a text whole.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zp {

// The width at which `campo`, in its font, frame and margins, shows `testo`
// whole with the cursor after it.
int Larghezza_per_testo(const QLineEdit* campo, const QString& testo);

// Widens `campo` (its minimum width) so that it shows `testo` whole: the
// text the program puts in it.
void Mostra_intero(QLineEdit* campo, const QString& testo);

// The longest text `campo` takes, the text its width is measured by: the
// widest value of a number field, a date over its mask, else as many
// characters as its maximum length (an "x" each, a letter of middle
// width). Empty for a field of no given length or of more than
// kPiuLungoMisurato characters (a path, a long note: the text scrolls).
QString Testo_piu_lungo(const QLineEdit* campo);
inline constexpr int kPiuLungoMisurato = 100;

// The field's width is its own (the window gives it a smaller one on
// purpose): Larghezze_dai_massimi leaves it as it is.
void Larghezza_propria(QLineEdit* campo);

// Widens every text field of `finestra` (its minimum width, and its
// maximum when that is smaller) to show its longest text whole
// (Testo_piu_lungo) in its font, but those of a width of their own. The
// window registry does it for every window as it opens.
void Larghezze_dai_massimi(QWidget* finestra);

} // namespace zp
