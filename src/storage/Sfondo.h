// The background style of the windows: when the settings choose a style
// (stile_sfondo above 0), a window takes as its background the picture the
// main window keeps for the other windows.
#pragma once

#include <QPixmap>
#include <functional>

class QTabWidget;
class QWidget;

namespace zp {

// The main window tells where the windows' background picture is kept.
void ImpostaFonteSfondo(std::function<QPixmap()> fonte);

// The windows' background picture; empty when the main window has none.
QPixmap Sfondo_finestre();

// Gives the window the background picture when the settings ask for one
// and a picture is there; otherwise leaves the window as it is.
void ApplicaSfondo(QWidget* finestra);

// The same for a window with a tab control: its pages take the picture
// too, or, without a picture, the colour of the style.
void ApplicaSfondo(QWidget* finestra, QTabWidget* schede);

} // namespace zp
