// Push buttons of the windows: one named and captioned as given, and the
// row of buttons at a window's bottom right.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

#include <initializer_list>

namespace zp {

// A push button named and captioned as given.
QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* parent);
// The row of buttons at the bottom right, in the order given.
QHBoxLayout* RigaPulsanti(std::initializer_list<QPushButton*> pulsanti);

} // namespace zp
