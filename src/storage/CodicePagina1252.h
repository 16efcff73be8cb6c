// Texts in the Windows-1252 code page, one byte per character, as the files
// for banks and offices are written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zp {

// A text in the Windows-1252 code page, one byte per character: a
// character outside the code page becomes "?", so lengths hold.
QByteArray TestoCodicePagina1252(const QString& testo);
// The same written into `destinazione`, which takes testo.size() bytes.
void ScriviCodicePagina1252(QStringView testo, char* destinazione);
// And back.
QString TestoDaCodicePagina1252(const QByteArray& byte);

// True when the character has a byte of its own in the code page.
bool InCodicePagina1252(char32_t carattere);

// A text for a fixed-width field of such a file: every control character
// becomes a blank and every character without a byte in the code page one
// "?" (a character beyond the basic plane too, which a QString holds as two
// units), so that the text has exactly one unit per byte written.
QString TestoPerCodicePagina1252(const QString& testo);

} // namespace zp
