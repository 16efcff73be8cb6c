// Rich text (RTF) for the program's formatted texts: a reader and a writer
// between an RTF text and a QTextDocument, with no widget involved.
//
// What they carry is what the program's editors produce: fonts, sizes, bold,
// italic, underline, strike-out, text and background colours, paragraph
// alignment, line breaks and tabs, simple tables (rows of cells, with or
// without borders), pictures (PNG or JPEG), the page size and margins, and
// the word processor's merge fields. A merge field is a run of text whose
// character format holds kProprietaCampoRtf (its number, from 1); in RTF it
// is written as a field whose instruction is "ZPCAMPO" and the number, so
// other programs show its text.
//
// The writer writes ASCII only: characters beyond it as \'xx (Windows code
// page 1252) or \uN. The reader also takes the RTF of other programs,
// leaving out what it does not know (styles, headers, lists, drawings).
#pragma once

#include <QString>
#include <QStringView>
#include <QTextFormat>
#include <cstdint>

class QTextCursor;
class QTextDocument;

namespace zp {

// Character property holding the number of a merge field (int, from 1).
constexpr int kProprietaCampoRtf = QTextFormat::UserProperty + 1;

// The page of an RTF text, in twips; 0 where the text does not say.
struct PaginaRtf {
    int32_t larghezza = 0;
    int32_t altezza = 0;
    int32_t margine_sin = 0;
    int32_t margine_sup = 0;
    int32_t margine_des = 0;
    int32_t margine_inf = 0;
};

// The document as RTF; with a page, its size and margins (values above 0)
// are written too.
QString ScriviRtf(const QTextDocument& documento, const PaginaRtf* pagina = nullptr);

// Replaces the document's content with the RTF text. A text that does not
// start with "{\rtf" is taken as plain text, one paragraph per line. The
// page the text carries goes to `pagina` when given. False (the document
// left as it was) for an RTF text that does not close its groups.
bool LeggiRtf(const QString& rtf, QTextDocument& documento, PaginaRtf* pagina = nullptr);

// Inserts the RTF text at the cursor (a selection is replaced), its first
// paragraph joining the cursor's one. False, nothing inserted, like LeggiRtf.
bool InserisciRtf(const QString& rtf, QTextCursor& cursore);

// True when the text starts (after blanks) with "{\rtf".
bool E_rtf(QStringView testo);

// The destinations (groups named by their first control word) whose text
// the reader leaves out: style sheet, headers and footers, notes, lists'
// tables, bookmarks, objects and the like.
bool Destinazione_senza_testo_rtf(QStringView parola);

} // namespace zp
