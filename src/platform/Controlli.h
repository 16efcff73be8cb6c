// Controls of the windows created with their object name: push buttons,
// option buttons and text fields, and the row of buttons at a window's
// bottom right.
#pragma once

#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <initializer_list>

namespace zp {

// A push button named and captioned as given.
QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* parent);
// The row of buttons at the bottom right, in the order given.
QHBoxLayout* RigaPulsanti(std::initializer_list<QPushButton*> pulsanti);
// An option button named and captioned as given.
QRadioButton* NuovaOpzione(const char* nome, const QString& testo, QWidget* parent);
// A text field named as given that takes at most `lunghezza` characters.
QLineEdit* NuovoCampoTesto(const char* nome, int lunghezza, QWidget* parent);
// The fixed-pitch font of lists, columns and dates ("Courier New", or the
// system's fixed-pitch font where it is missing).
QFont CarattereFisso();

} // namespace zp
