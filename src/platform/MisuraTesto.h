// What a text would cost the rich-text editor (QTextDocument, its readers
// and its layout), measured in one pass over the text before the editor is
// given it, and the limits past which the editor could not lay it out at a
// user's pace.
//
// The measure reads the text once, left to right, building nothing: for
// HTML it follows which elements Qt's reader keeps open (a stack never
// deeper than the limit of nesting, so its memory is bounded too), for RTF
// the groups, paragraphs and table rows the program's reader makes, for
// plain text the lines. It stops at the first limit passed.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

class QTextCursor;

namespace zp {

// How the editor reads the text: plain text (one paragraph a line), HTML,
// or rich text (a text that does not start with "{\rtf" is read as plain
// text, as LeggiRtf does).
enum class GenereTesto { Semplice, Html, Rtf };

// The limits. Each was chosen by measuring Qt 6 on the program's editor,
// the document opened and then laid out to its end (Ctrl+End); the figures
// below are of an office computer while other programs ran on it (at rest
// they are lower). A document at any one limit opens and is laid out to
// its end in a few seconds at most, most of them in one or two.
//
// The size of a file, judged before it is read: nothing larger is read at
// all. What it may hold is bounded by the memory below.
constexpr int64_t kMassimoDimensioneTesto = int64_t(128) * 1024 * 1024;
// Lines of a plain text: each is a paragraph of the editor, some 5
// microseconds to open and lay out and 450 bytes; 262,144 lines take 1.2
// seconds and 120 MB, four million 25 seconds and 1.8 GB.
constexpr int64_t kMassimoRigheTesto = int64_t(256) * 1024;
// The characters of one paragraph: the editor lays a paragraph out whole
// again at every key pressed in it, some microsecond a character; a
// paragraph of 10 million characters takes 12 seconds to open and 10 more
// at each key. Past a quarter of a million characters a key would lag.
constexpr int64_t kMassimoParagrafoTesto = int64_t(256) * 1024;
// Characters with no blank between them: a line can break only at a blank,
// and Qt measures the run from its start again for each line it breaks it
// into, so its time grows with the square of the run, the faster the
// narrower the box. On the editor's page a run of 64K characters opens in
// a quarter of a second and takes a tenth at each key pressed in it, 128K
// a second and half a second, 256K up to 20 seconds; in a note box 64K take
// 0.7 seconds, 128K 6. Nothing a user writes comes near; what does is
// pasted data (a picture's code, a key).
constexpr int64_t kMassimoSenzaSpaziTesto = int64_t(64) * 1024;
// Elements one inside the other (HTML) or groups (RTF). Qt's HTML reader
// looks along the open elements above each new one, some 20 nanoseconds a
// level, so its time grows with the square of the depth: 16,000 levels of
// lists take 16 seconds, of definitions 34, 16,000 unclosed tags 3; 1,000
// levels of any of them a tenth of a second. A letter has a dozen levels;
// elements HTML means empty but Qt keeps open (<input>, <col>, <wbr>, ...)
// add one each on a page saved from the web. Past 1,024 nothing is read,
// and below it each element's work counts its depth (see the work below).
constexpr int kMassimoAnnidamentoTesto = 1024;
// Tables one inside the other. Qt lays a table's cells out twice (once for
// the columns' widths, once at them), each time with the tables inside
// them: a cell 12 tables deep is laid out 4,096 times at the opening and at
// every key pressed in it (some 50 milliseconds), one 20 tables deep a
// million times (11 seconds; 20,000 levels overflow the stack). Letters and
// minutes have two or three levels, pages from e-mail rarely more than six.
constexpr int kMassimoTabelleTesto = 12;
// Changes of the characters' format (an HTML element inside a paragraph:
// bold, a span with its style, a link, a font; in RTF a run of text in
// another format than the one before it): Qt's HTML reader keeps some 1.5 KB
// for each while it reads, and each is a range of the paragraph's layout,
// laid out again at every key pressed in it. 131,072 of them take 0.7
// seconds and 200 MB; a long report saved as HTML, 30,000 paragraphs of four
// formats each, has 120,000.
constexpr int64_t kMassimoFormatiTesto = int64_t(128) * 1024;
// The characters of one attribute of an HTML element (a style, a font's
// name, a link) or of a font's name in RTF. Qt reads a style into some 50
// bytes a character: one of 30 MB takes 7 seconds and 1.5 GB. A style
// written by a program is a few hundred characters. The pictures a page
// holds in itself ("src" and "background", a "data:" address of the
// picture's bytes) are not attributes of this kind: their size is bounded
// by the memory.
constexpr int64_t kMassimoAttributoTesto = int64_t(64) * 1024;
// Fonts named (HTML "face" and "font-family", RTF font table): Qt looks each
// family up among the fonts of the system when it first lays it out, some
// 0.3 milliseconds each and growing as they add up: 1,000 take 0.3
// seconds, 5,000 2 seconds, 20,000 21. A letter names two or three.
constexpr int kMassimoCaratteriTesto = 1024;
// The memory the editor would hold, worked out from what the text has: the
// text read (the file's bytes and its characters, 3 bytes a character) and
// the editor's own copy (2 more), 512 bytes a paragraph or line, 768 an
// element of HTML or a run of RTF in a format of its own, 768 a rule of a
// style sheet and 512 a declaration of a style (a style sheet of 200,000
// rules of one declaration each takes 200 MB). A letter holds a few MB, the
// largest flat documents the other limits take 100 to 400 MB; 4 million
// lines of one character would be 1.8 GB.
constexpr int64_t kMassimoMemoriaTesto = int64_t(512) * 1024 * 1024;
// The work of reading and laying out a document, in units of one element
// of HTML (some 10 microseconds and 1 KB), each counted times two for each
// table around it: an element (opening or closing tag) one unit, and 1/512
// more for each element open around it, a line of plain text 1/2, a
// character 1/32 (laid out to the end of the document, some 0.3
// microseconds), a declaration
// of a style or a rule of a style sheet 1/4, and a rule 1/128 more for
// every element after it (Qt matches each element against every rule). In
// RTF a paragraph or a cell counts two and a character 1/8: the program's
// reader is slower, and it has the editor lay the whole document out at
// once, which past half a million paragraphs grows far faster than they do
// (600,000 take minutes); its tables count each cell of the full grid (as
// many cells in each row as in the widest) two more. A flat document of
// 30,000 paragraphs is some 70,000 units (0.3 seconds), a long report saved
// as HTML 300,000; 500,000 units, 250,000 paragraphs of HTML or 16 million
// characters of text, open and are laid out to their end in some 3
// seconds (6 on this computer while busy).
constexpr int64_t kMassimoLavoroTesto = 500000;
// A text inserted where the cursor is (a paste, a drop, a file inserted, a
// text shown in a box) is laid out whole at once, where a document opened
// is laid out a piece at a time while the user already works in it.
// Inserted, a line of plain text is a paragraph costing as much as one of
// HTML (two units, some 20 microseconds: 200,000 lines take 5 seconds), and
// a character 1/16 of a unit, as many as a box a few centimetres wide
// breaks it into lines; an insertion laid out taller than some 8 million
// pixels (550,000 lines of a note) would not end at all.

// What passed its limit first.
enum class EccessoTesto {
    Nessuno,
    Dimensione,
    Righe,
    Paragrafo,
    Annidamento,
    Tabelle,
    Lavoro,
    SenzaSpazi,
    Formati,
    Attributo,
    Caratteri,
    Memoria,
};

struct GiudizioTesto {
    EccessoTesto eccesso = EccessoTesto::Nessuno;
    int64_t trovato = 0; // the size in bytes (Dimensione); otherwise 0
    int64_t massimo = 0; // the limit passed
    GenereTesto genere = GenereTesto::Html; // as what the text was read

    bool Accettato() const { return eccesso == EccessoTesto::Nessuno; }
};

// A file of `byte` bytes, before it is read.
GiudizioTesto Giudica_dimensione(int64_t byte);

// The text, of the kind given. `tabelle_intorno`: the tables around the
// place where it goes (a paste into a cell of a table), which multiply the
// work of its own tables and add to their depth.
GiudizioTesto Giudica_testo(QStringView testo, GenereTesto genere, int tabelle_intorno = 0);
// The text inserted where the cursor is, inside `tabelle_intorno` tables:
// judged as a document is, and with the costs of an insertion (above).
GiudizioTesto Giudica_inserimento(QStringView testo, GenereTesto genere, int tabelle_intorno = 0);

// The tables around the cursor's position.
int Tabelle_intorno(const QTextCursor& cursore);

// Why the editor does not take it, to follow "Il documento " or "Il testo "
// ("ha tabelle una dentro l'altra su più di 12 livelli").
QString Motivo_testo(const GiudizioTesto& giudizio);

// The lines of a refusal after its first one: "<soggetto> <why>: <chi> non
// riesce a impaginarlo in tempi utili." and, on a line of its own, `passo`,
// what the user can do.
QString Spiegazione_non_impaginabile(const GiudizioTesto& giudizio, const QString& soggetto, const QString& chi,
                                     const QString& passo);
// The whole refusal of a text pasted or dropped that `chi` (the editor, or
// the program) could not lay out.
QString Rifiuto_incolla(const GiudizioTesto& giudizio, const QString& chi);

} // namespace zp
