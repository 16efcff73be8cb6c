// Print layer: the plain text of a rich-text (RTF) string, for printing a
// formatted note as paragraphs of the document's current font.
#pragma once

#include <QString>
#include <QStringList>

namespace zp {

// The paragraphs of an RTF text, read by the program's RTF reader (TestoRtf.h): "\par" and "\line" end a line, and text
// after the last of them is a line too; "\tab" moves to the next multiple
// of eight characters; special characters ("\'e0", "\u8364?", "\~")
// become their characters; font, colour and style tables, pictures and
// ignorable destinations are left out. A text that does not start with
// "{\rtf" is taken as plain text, one paragraph per line.
QStringList ParagrafiRtf(const QString& rtf);

} // namespace zp
