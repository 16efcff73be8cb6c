/*
 * Converts between RTF text and a QTextDocument, in both directions. Reading goes through an
 * intermediate model of paragraphs and tables: the parser fills the model from the text, and only
 * when that succeeds does a cursor play the model into the document, so unbalanced RTF is refused
 * before anything is changed. Text that does not start as RTF takes the same path as plain lines.
 * Writing walks the document's frames and produces the body first, because the font and colour
 * tables that must stand at the top are collected along the way. Both sides share the property
 * that ties text to a numbered merge field, which travels as a ZPCAMPO field instruction.
 */
#include "platform/TestoRtf.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QUuid>
#include <array>
#include <cctype>
#include <vector>

namespace zp {

namespace {

// --- Code page 1252 ---------------------------------------------------------------

// Characters 0x80 to 0x9F of the Windows code page 1252 (0 where unused).
constexpr std::array<char16_t, 32> kRtf1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes outside 0x80-0x9F have the same number in Unicode, so only that range needs the table:
// 0x80 gives U+20AC, 0xE8 stays U+00E8. A byte with no entry, such as 0x81, passes through
// unchanged.
QChar RtfDa1252(int byte)
{
    if (byte >= 0x80 && byte <= 0x9F && kRtf1252[static_cast<size_t>(byte - 0x80)] != 0)
        return QChar(kRtf1252[static_cast<size_t>(byte - 0x80)]);
    return QChar(static_cast<char16_t>(byte));
}

// The 1252 byte of a character, or -1 when the code page has none.
int RtfIn1252(QChar c)
{
    // ASCII characters are not looked for and give -1 too, so the caller must deal with everything
    // below 0x80 first, as Escape does.
    const char16_t u = c.unicode();
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    // The position in the table gives the byte: U+2019 sits at index 18, so it becomes 0x92. The
    // test for zero keeps U+0000 from matching the unused slots.
    for (size_t i = 0; i < kRtf1252.size(); ++i)
        if (kRtf1252[i] == u && u != 0)
            return static_cast<int>(0x80 + i);
    return -1;
}

// --- The model between RTF and document ------------------------------------------------

struct RunRtf {
    QString testo;
    QTextCharFormat formato;
    QImage immagine; // a picture instead of text when not null
    int larghezza = 0, altezza = 0; // picture size in pixels, 0 = its own
};

// A paragraph without runs is a blank line, and it still carries its alignment.
struct ParagrafoRtf {
    Qt::Alignment allineamento = Qt::AlignLeft;
    std::vector<RunRtf> run;
};

using CellaRtf = std::vector<ParagrafoRtf>;
using RigaRtf = std::vector<CellaRtf>;

// One piece of the document in reading order. `tabella` decides which members count: `righe` and
// `bordi` when true, `paragrafo` when false.
struct ElementoRtf {
    bool tabella = false;
    ParagrafoRtf paragrafo;
    std::vector<RigaRtf> righe;
    bool bordi = false;
};

struct ModelloRtf {
    std::vector<ElementoRtf> elementi;
    PaginaRtf pagina;
};

// --- Reader ----------------------------------------------------------------------------

enum class DestRtf { Testo, Salta, Font, Colori, Immagine, Istruzione };

// What holds inside one group. An opening brace copies it and a closing brace throws the copy
// away, so a change made within a group ends with it.
struct StatoRtf {
    DestRtf dest = DestRtf::Testo;
    int uc = 1;
    // -1 means that no font was chosen; the run then gets no family and takes the document's
    // default.
    int font = -1;
    int dimensione = 0; // half points
    bool grassetto = false, corsivo = false, sottolineato = false, barrato = false;
    // Positions in the colour table. 0 is the automatic colour and sets nothing on the run.
    int colore = 0, sfondo = 0;
    int campo = 0;           // merge field the text belongs to
    bool gruppo_campo = false; // this group is a \field
    Qt::Alignment allineamento = Qt::AlignLeft;
    bool in_tabella = false;
};

class LettoreRtf {
public:
    explicit LettoreRtf(const QString& rtf) : rtf_(rtf) {}

    // Returns false when the braces do not balance. The elements reach `m` only at the end, while
    // page sizes are stored as they are met. The collected elements are moved out, so a reader
    // serves for one call.
    bool Leggi(ModelloRtf& m)
    {
        // The bottom entry stands for the level outside all groups and is not popped, so stato()
        // has something to return at every step.
        std::vector<StatoRtf> pila{StatoRtf{}};
        // Set by \* and used up by the next control word, which names a destination that may be
        // ignored if unknown.
        bool asterisco = false;
        int da_saltare = 0;
        QString istruzione;
        QByteArray esadecimale;
        QString nome_font;
        int font_corrente = 0;
        int rosso = 0, verde = 0, blu = 0;
        // Tells an empty colour entry from black. The usual table starts with a lone ";", which
        // becomes an invalid colour at position 0 and keeps the later positions right.
        bool colore_dato = false;
        QByteArray tipo_immagine;
        int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0;
        int profondita_massima = 0;
        const qsizetype n = rtf_.size();

        auto stato = [&]() -> StatoRtf& { return pila.back(); };
        // Takes one literal character, whether typed plainly or escaped, and sends it where the
        // current group's destination wants it. Escaped characters come through here too, so that
        // each counts as one when fallback characters are skipped.
        auto aggiungi = [&](QChar c) {
            if (da_saltare > 0) {
                --da_saltare;
                return;
            }
            StatoRtf& s = stato();
            switch (s.dest) {
            case DestRtf::Testo: Testo(s, QString(c)); break;
            case DestRtf::Font:
                if (c == QLatin1Char(';')) {
                    // The semicolon ends a font's name; the number it is stored under came from
                    // the \f word before it.
                    fonts_[font_corrente] = nome_font.trimmed();
                    nome_font.clear();
                } else {
                    nome_font += c;
                }
                break;
            case DestRtf::Colori:
                if (c == QLatin1Char(';')) {
                    colori_.push_back(colore_dato ? QColor(rosso, verde, blu) : QColor());
                    rosso = verde = blu = 0;
                    colore_dato = false;
                }
                break;
            case DestRtf::Istruzione: istruzione += c; break;
            case DestRtf::Immagine:
                // Anything but a hex digit is dropped. A character outside Latin-1 turns into 0
                // and fails the test as well; the cast is needed because isxdigit is undefined for
                // negative values.
                if (std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
                    esadecimale += c.toLatin1();
                break;
            case DestRtf::Salta: break;
            }
        };

        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = rtf_.at(i);
            if (c == QLatin1Char('{')) {
                StatoRtf nuovo = stato();
                nuovo.gruppo_campo = false;
                pila.push_back(nuovo);
                profondita_massima = std::max<int>(profondita_massima, static_cast<int>(pila.size()));
                // Fallback characters do not reach across a brace, so a pending skip ends here,
                // and likewise at a closing brace.
                da_saltare = 0;
                asterisco = false;
            } else if (c == QLatin1Char('}')) {
                // A closing brace with no group open: the text is malformed and reading fails.
                if (pila.size() <= 1)
                    return false;
                // Copied before the pop, because the closing work needs the state of the finished
                // group while its results go to the parent.
                const StatoRtf chiuso = pila.back();
                pila.pop_back();
                da_saltare = 0;
                // Nested groups inherit the destination, so the work is done only when the parent
                // has a different one, that is, when the outermost group of that destination
                // closes. In {\*\fldinst {ZPCAMPO 3}} the inner brace does nothing and the outer
                // one reads the instruction.
                if (chiuso.dest == DestRtf::Istruzione && pila.back().dest != DestRtf::Istruzione) {
                    // The instruction of a field: a merge field names its number.
                    const QStringList parti = istruzione.simplified().split(QLatin1Char(' '));
                    if (parti.size() >= 2 && parti[0].compare(QLatin1String("ZPCAMPO"), Qt::CaseInsensitive) == 0) {
                        // "ZPCAMPO 12" puts 12 on the parent, the \field group. The \fldrslt group
                        // opened next copies it, and so its text is marked with the field. A word
                        // that is no number converts to 0 and is ignored.
                        const int numero = parti[1].toInt();
                        if (numero > 0)
                            pila.back().campo = numero;
                    }
                    istruzione.clear();
                } else if (chiuso.dest == DestRtf::Immagine && pila.back().dest != DestRtf::Immagine) {
                    // The closed group's state gives the picture its alignment, field and table
                    // flag. The buffers are then emptied so that the next picture starts from
                    // nothing.
                    Immagine(chiuso, esadecimale, tipo_immagine, picw, pich, picwgoal, pichgoal);
                    esadecimale.clear();
                    tipo_immagine.clear();
                    picw = pich = picwgoal = pichgoal = 0;
                } else if (chiuso.dest == DestRtf::Font && pila.back().dest != DestRtf::Font) {
                    // Keeps the name of a font entry whose group closed without a semicolon.
                    if (!nome_font.trimmed().isEmpty())
                        fonts_[font_corrente] = nome_font.trimmed();
                    nome_font.clear();
                }
                if (pila.size() == 1 && i + 1 < n && !rtf_.mid(i + 1).trimmed().isEmpty()) {
                    // Text after the outer group is not part of the document.
                    break;
                }
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // Raw line ends only lay out the RTF source. They add no text and do not use up a
                // pending skip.
                continue;
            } else if (c != QLatin1Char('\\')) {
                aggiungi(c);
            } else if (i + 1 < n) {
                // Steps past the backslash, so from here `i` stands on the character that says
                // which kind of escape this is.
                const QChar d = rtf_.at(++i);
                if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}')) {
                    aggiungi(d);
                } else if (d == QLatin1Char('\'')) {
                    bool ok = false;
                    // Two hex digits follow: \'e8 is byte 0xE8, "è". The position moves past both
                    // even if they are not valid hex, in which case no character is added.
                    const int byte = rtf_.mid(i + 1, 2).toInt(&ok, 16);
                    i += 2;
                    if (ok)
                        aggiungi(RtfDa1252(byte));
                } else if (d == QLatin1Char('*')) {
                    asterisco = true;
                } else if (d == QLatin1Char('~')) {
                    aggiungi(QChar(0x00A0));
                } else if (d == QLatin1Char('_')) {
                    // The non-breaking hyphen is read as an ordinary one.
                    aggiungi(QLatin1Char('-'));
                } else if (d == QLatin1Char('\r') || d == QLatin1Char('\n')) {
                    // "\" before a line end is a paragraph end.
                    Paragrafo(stato());
                } else if (d.isLetter() && d.unicode() < 128) {
                    // A control word is a run of ASCII letters, an optional signed number and at
                    // most one blank. In "\fs24 A" the word is "fs", the number 24, the blank is
                    // swallowed and "A" is left as text.
                    qsizetype fine = i;
                    while (fine < n && rtf_.at(fine).unicode() < 128 && rtf_.at(fine).isLetter())
                        ++fine;
                    const QString parola = rtf_.mid(i, fine - i);
                    const qsizetype inizio_numero = fine;
                    if (fine < n && rtf_.at(fine) == QLatin1Char('-'))
                        ++fine;
                    while (fine < n && rtf_.at(fine).isDigit())
                        ++fine;
                    bool con_numero = false;
                    const int numero = rtf_.mid(inizio_numero, fine - inizio_numero).toInt(&con_numero);
                    if (fine < n && rtf_.at(fine) == QLatin1Char(' '))
                        ++fine; // the blank that ends a control word is not text
                    // Points at the last character used, since the loop adds one before the next
                    // turn.
                    i = fine - 1;
                    // A word without a number counts as 1, which makes \b switch bold on and \b0
                    // switch it off. `con_numero` stays available for words where a missing number
                    // must not be taken for 1.
                    const int valore = con_numero ? numero : 1;
                    StatoRtf& s = stato();

                    // After \* an unknown destination is skipped as a whole group. \shppict is let
                    // through without changing the destination, because the \pict inside it holds
                    // the picture to read.
                    if (asterisco) {
                        asterisco = false;
                        if (parola == QLatin1String("fldinst")) {
                            s.dest = DestRtf::Istruzione;
                            istruzione.clear();
                        } else if (parola != QLatin1String("shppict")) {
                            s.dest = DestRtf::Salta;
                        }
                        continue;
                    }
                    // Words in a skipped group have no effect. Its braces are still counted by the
                    // loop, and nested groups inherit the skipping.
                    if (s.dest == DestRtf::Salta)
                        continue;
                    if (parola == QLatin1String("u") && con_numero) {
                        aggiungi(QChar(static_cast<char16_t>(numero < 0 ? numero + 65536 : numero)));
                        da_saltare = s.uc;
                        continue;
                    }
                    da_saltare = 0;
                    if (parola == QLatin1String("uc")) s.uc = std::max(valore, 0);
                    else if (parola == QLatin1String("fonttbl")) s.dest = DestRtf::Font;
                    else if (parola == QLatin1String("colortbl")) s.dest = DestRtf::Colori;
                    else if (parola == QLatin1String("pict")) s.dest = DestRtf::Immagine;
                    else if (parola == QLatin1String("fldinst")) { s.dest = DestRtf::Istruzione; istruzione.clear(); }
                    else if (parola == QLatin1String("field")) { s.gruppo_campo = true; s.campo = 0; }
                    else if (parola == QLatin1String("fldrslt")) { /* the field's text, shown */ }
                    else if (Destinazione_senza_testo_rtf(parola)) s.dest = DestRtf::Salta;
                    else if (s.dest == DestRtf::Font) { if (parola == QLatin1String("f")) font_corrente = valore; }
                    else if (s.dest == DestRtf::Colori) {
                        if (parola == QLatin1String("red")) { rosso = valore; colore_dato = true; }
                        else if (parola == QLatin1String("green")) { verde = valore; colore_dato = true; }
                        else if (parola == QLatin1String("blue")) { blu = valore; colore_dato = true; }
                    } else if (s.dest == DestRtf::Immagine) {
                        // Only PNG and JPEG set a type; a picture of another kind keeps it empty
                        // and is left out by Immagine. For \bin the position jumps over the raw
                        // data, whose bytes could otherwise be taken for braces or control words.
                        if (parola == QLatin1String("pngblip")) tipo_immagine = "PNG";
                        else if (parola == QLatin1String("jpegblip")) tipo_immagine = "JPG";
                        else if (parola == QLatin1String("picw")) picw = valore;
                        else if (parola == QLatin1String("pich")) pich = valore;
                        else if (parola == QLatin1String("picwgoal")) picwgoal = valore;
                        else if (parola == QLatin1String("pichgoal")) pichgoal = valore;
                        else if (parola == QLatin1String("bin")) { i += std::max(valore, 0); }
                    } else if (s.dest == DestRtf::Testo) {
                        // Formatting words count only in running text, so those in the font table
                        // or in a field instruction do not alter the state.
                        ParolaTesto(s, parola, valore, con_numero, m.pagina);
                    }
                }
            }
        }
        // A group still open at the end means that the text was cut short.
        if (pila.size() > 1)
            return false;
        // Text after the last paragraph end is a paragraph too.
        if (!corrente_.run.empty())
            Paragrafo(pila.back());
        // A table at the very end has no paragraph after it to close it.
        ChiudiTabella();
        m.elementi = std::move(elementi_);
        return true;
    }

private:
    void ParolaTesto(StatoRtf& s, const QString& p, int v, bool con_numero, PaginaRtf& pagina)
    {
        // Section and page breaks become plain paragraph ends, as the model has no pages. Further
        // down, \cell ends the paragraph inside the cell and moves the cell to the row, and \row
        // moves the row to the table: "A\cell B\cell\row" gives one row of two cells. \trowd drops
        // leftovers before a new row, while \pard resets only alignment and table flag.
        if (p == QLatin1String("par") || p == QLatin1String("sect") || p == QLatin1String("page")) Paragrafo(s);
        else if (p == QLatin1String("line")) Testo(s, QString(QChar(0x2028)));
        else if (p == QLatin1String("tab")) Testo(s, QStringLiteral("\t"));
        else if (p == QLatin1String("emdash")) Testo(s, QString(QChar(0x2014)));
        else if (p == QLatin1String("endash")) Testo(s, QString(QChar(0x2013)));
        else if (p == QLatin1String("bullet")) Testo(s, QString(QChar(0x2022)));
        else if (p == QLatin1String("lquote")) Testo(s, QString(QChar(0x2018)));
        else if (p == QLatin1String("rquote")) Testo(s, QString(QChar(0x2019)));
        else if (p == QLatin1String("ldblquote")) Testo(s, QString(QChar(0x201C)));
        else if (p == QLatin1String("rdblquote")) Testo(s, QString(QChar(0x201D)));
        else if (p == QLatin1String("pard")) { s.allineamento = Qt::AlignLeft; s.in_tabella = false; }
        else if (p == QLatin1String("ql")) s.allineamento = Qt::AlignLeft;
        else if (p == QLatin1String("qr")) s.allineamento = Qt::AlignRight;
        else if (p == QLatin1String("qc")) s.allineamento = Qt::AlignHCenter;
        else if (p == QLatin1String("qj")) s.allineamento = Qt::AlignJustify;
        else if (p == QLatin1String("intbl")) s.in_tabella = true;
        else if (p == QLatin1String("cell")) { s.in_tabella = true; Paragrafo(s); riga_.push_back(std::move(cella_)); cella_.clear(); }
        else if (p == QLatin1String("row")) { riga_tabella_ = true; righe_.push_back(std::move(riga_)); riga_.clear(); }
        else if (p == QLatin1String("trowd")) { riga_.clear(); cella_.clear(); }
        else if (p.startsWith(QLatin1String("clbrdr")) || p.startsWith(QLatin1String("trbrdr"))) bordi_ = true;
        else if (p == QLatin1String("plain")) {
            // The merge field is left alone on purpose: the writer puts \plain before every piece
            // of text inside a field, and clearing the number here would lose the field on reading
            // back. Alignment and table flag belong to the paragraph and stay too.
            s.font = -1; s.dimensione = 0; s.grassetto = s.corsivo = s.sottolineato = s.barrato = false;
            s.colore = s.sfondo = 0;
        }
        else if (p == QLatin1String("f")) s.font = v;
        else if (p == QLatin1String("fs")) s.dimensione = v;
        else if (p == QLatin1String("b")) s.grassetto = v != 0;
        else if (p == QLatin1String("i")) s.corsivo = v != 0;
        else if (p == QLatin1String("ul")) s.sottolineato = v != 0;
        else if (p == QLatin1String("ulnone")) s.sottolineato = false;
        else if (p == QLatin1String("strike")) s.barrato = v != 0;
        else if (p == QLatin1String("cf")) s.colore = v;
        else if (p == QLatin1String("chcbpat") || p == QLatin1String("cb") || p == QLatin1String("highlight")) s.sfondo = v;
        else if (con_numero && p == QLatin1String("paperw")) pagina.larghezza = v;
        else if (con_numero && p == QLatin1String("paperh")) pagina.altezza = v;
        else if (con_numero && p == QLatin1String("margl")) pagina.margine_sin = v;
        else if (con_numero && p == QLatin1String("margt")) pagina.margine_sup = v;
        else if (con_numero && p == QLatin1String("margr")) pagina.margine_des = v;
        else if (con_numero && p == QLatin1String("margb")) pagina.margine_inf = v;
    }

    // Sets only what the RTF asked for, so everything else follows the document's defaults. Font
    // or colour numbers that are not in the tables are ignored.
    QTextCharFormat Formato(const StatoRtf& s) const
    {
        QTextCharFormat f;
        if (s.font >= 0) {
            const auto it = fonts_.find(s.font);
            if (it != fonts_.end() && !it->second.isEmpty())
                f.setFontFamilies(QStringList{it->second});
        }
        // RTF counts font sizes in half points: 23 is 11.5 points.
        if (s.dimensione > 0)
            f.setFontPointSize(s.dimensione / 2.0);
        if (s.grassetto) f.setFontWeight(QFont::Bold);
        if (s.corsivo) f.setFontItalic(true);
        if (s.sottolineato) f.setFontUnderline(true);
        if (s.barrato) f.setFontStrikeOut(true);
        // Position 0 and entries without a colour set no property, which leaves the automatic
        // colour.
        if (s.colore > 0 && s.colore < static_cast<int>(colori_.size()) && colori_[s.colore].isValid())
            f.setForeground(colori_[s.colore]);
        if (s.sfondo > 0 && s.sfondo < static_cast<int>(colori_.size()) && colori_[s.sfondo].isValid())
            f.setBackground(colori_[s.sfondo]);
        if (s.campo > 0)
            f.setProperty(kProprietaCampoRtf, s.campo);
        return f;
    }

    // Called before content is added, and acts only while the paragraph is still empty, so the
    // finished table is stored ahead of the paragraph that follows it. Rows one after another stay
    // in one table, because no text outside a cell comes between them.
    void Inizio(const StatoRtf& s)
    {
        // A paragraph outside a table ends the table before it.
        if (!s.in_tabella && corrente_.run.empty() && riga_tabella_)
            ChiudiTabella();
    }

    // The reader delivers plain text one character at a time, so characters with equal formatting
    // are joined into one run. A picture run is not extended, since its text would not be
    // inserted.
    void Testo(const StatoRtf& s, const QString& t)
    {
        Inizio(s);
        const QTextCharFormat f = Formato(s);
        if (!corrente_.run.empty() && corrente_.run.back().immagine.isNull() && corrente_.run.back().formato == f)
            corrente_.run.back().testo += t;
        else
            corrente_.run.push_back({t, f, QImage(), 0, 0});
        // Set at every addition, so the alignment in force at the paragraph's last content wins.
        corrente_.allineamento = s.allineamento;
    }

    void Immagine(const StatoRtf& s, const QByteArray& hex, const QByteArray& tipo, int picw, int pich,
                  int picwgoal, int pichgoal)
    {
        // No known picture type, or data that does not decode: the picture is left out and the
        // rest of the text is still read.
        if (tipo.isEmpty())
            return;
        QImage img;
        if (!img.loadFromData(QByteArray::fromHex(hex), tipo.constData()))
            return;
        Inizio(s);
        RunRtf r;
        r.immagine = img;
        r.formato = Formato(s);
        // The goal sizes are in twips, 15 to a pixel at 96 dpi: 1500 becomes 100 pixels. Without a
        // goal the plain picture size is used, and 0 leaves the choice to the picture itself.
        r.larghezza = picwgoal > 0 ? qRound(picwgoal / 15.0) : picw;
        r.altezza = pichgoal > 0 ? qRound(pichgoal / 15.0) : pich;
        corrente_.run.push_back(std::move(r));
        corrente_.allineamento = s.allineamento;
    }

    // Finishes the current paragraph and puts it in the open cell or, outside a table, in the list
    // of elements.
    void Paragrafo(const StatoRtf& s)
    {
        Inizio(s);
        // With no content nothing has set the alignment yet, so a blank line takes it from the
        // current state.
        if (corrente_.run.empty())
            corrente_.allineamento = s.allineamento;
        if (s.in_tabella) {
            cella_.push_back(std::move(corrente_));
        } else {
            // The table must be stored before the paragraph to keep the order of the text. With no
            // table open this adds nothing.
            ChiudiTabella();
            ElementoRtf e;
            e.paragrafo = std::move(corrente_);
            elementi_.push_back(std::move(e));
        }
        // After the move the old content is unspecified, so a fresh paragraph is put in its place.
        corrente_ = ParagrafoRtf{};
    }

    void ChiudiTabella()
    {
        // Keeps the cells of a last row that was not ended by \row.
        if (!riga_.empty()) {
            righe_.push_back(std::move(riga_));
            riga_.clear();
        }
        if (!righe_.empty()) {
            ElementoRtf e;
            e.tabella = true;
            e.righe = std::move(righe_);
            e.bordi = bordi_;
            elementi_.push_back(std::move(e));
        }
        righe_.clear();
        bordi_ = false;
        riga_tabella_ = false;
    }

    // A reference, not a copy: the string must outlive the reader.
    const QString& rtf_;
    std::map<int, QString> fonts_;
    std::vector<QColor> colori_;
    std::vector<ElementoRtf> elementi_;
    ParagrafoRtf corrente_;
    CellaRtf cella_;
    RigaRtf riga_;
    std::vector<RigaRtf> righe_;
    bool bordi_ = false;
    // True once a \row was met and until the table is closed; Inizio looks at it to know that a
    // table is waiting to be stored.
    bool riga_tabella_ = false;
};

// Makes one unformatted paragraph of each line. "a\n" gives two elements, the second one empty.
ModelloRtf ModelloDaTesto(const QString& testo)
{
    ModelloRtf m;
    QString t = testo;
    // The pair must go first; replacing single \r before it would turn each \r\n into two line
    // ends.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& riga : t.split(QLatin1Char('\n'))) {
        ElementoRtf e;
        if (!riga.isEmpty())
            e.paragrafo.run.push_back({riga, QTextCharFormat(), QImage(), 0, 0});
        m.elementi.push_back(std::move(e));
    }
    return m;
}

// --- Putting the model into a document ------------------------------------------------------

void InserisciParagrafo(QTextCursor& c, const ParagrafoRtf& p, bool nuovo_blocco)
{
    // Starts from the format at the cursor and changes only the alignment, so indents and spacing
    // of the surrounding text carry on.
    QTextBlockFormat bf = c.blockFormat();
    bf.setAlignment(p.allineamento);
    // The first paragraph uses the block that is already there, since even an empty document or
    // cell has one; a new block would leave a blank line above. The empty character format keeps
    // the new block from taking over the previous one's.
    if (nuovo_blocco)
        c.insertBlock(bf, QTextCharFormat());
    else
        c.setBlockFormat(bf);
    for (const RunRtf& r : p.run) {
        if (!r.immagine.isNull()) {
            // Pictures are stored in the document by name, so each needs a name of its own; a
            // repeated one would replace an earlier picture.
            const QString nome = QStringLiteral("zpimg:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            c.document()->addResource(QTextDocument::ImageResource, QUrl(nome), r.immagine);
            QTextImageFormat img;
            // Brings the run's properties along, above all the merge field number. The name and
            // size are set afterwards.
            img.merge(r.formato);
            img.setName(nome);
            img.setWidth(r.larghezza > 0 ? r.larghezza : r.immagine.width());
            img.setHeight(r.altezza > 0 ? r.altezza : r.immagine.height());
            c.insertImage(img);
        } else {
            c.insertText(r.testo, r.formato);
        }
    }
}

// Plays the elements in at the cursor and leaves it behind the last one. `primo` means that the
// current block is free for the next paragraph.
void InserisciModello(QTextCursor& c, const ModelloRtf& m)
{
    bool primo = true;
    for (const ElementoRtf& e : m.elementi) {
        if (!e.tabella) {
            InserisciParagrafo(c, e.paragrafo, !primo);
            primo = false;
            continue;
        }
        // Rows may differ in length. The table gets the width of the longest, and the missing
        // cells of shorter rows stay empty. Without a single cell there is nothing to insert.
        int colonne = 0;
        for (const RigaRtf& r : e.righe)
            colonne = std::max<int>(colonne, static_cast<int>(r.size()));
        if (colonne == 0)
            continue;
        // The table gets a block of its own if paragraphs were already placed or the cursor's line
        // holds text.
        if (!primo || !c.block().text().isEmpty())
            c.insertBlock();
        QTextTableFormat tf;
        tf.setBorder(e.bordi ? 1 : 0);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* t = c.insertTable(static_cast<int>(e.righe.size()), colonne, tf);
        for (int r = 0; r < static_cast<int>(e.righe.size()); ++r) {
            for (int k = 0; k < static_cast<int>(e.righe[r].size()); ++k) {
                QTextCursor cc = t->cellAt(r, k).firstCursorPosition();
                // A new cell already has one empty block, which takes its first paragraph.
                bool primo_cella = true;
                for (const ParagrafoRtf& p : e.righe[r][k]) {
                    InserisciParagrafo(cc, p, !primo_cella);
                    primo_cella = false;
                }
            }
        }
        // Moves from the table's last cell to the block that follows the table, so that later
        // elements do not land inside the cell.
        c = t->lastCursorPosition();
        c.movePosition(QTextCursor::NextBlock);
        primo = true; // the block after the table takes the next paragraph
    }
}

// --- Writer ------------------------------------------------------------------------------

class ScrittoreRtf {
public:
    // Keeps a reference to the document, which must live as long as the writer.
    explicit ScrittoreRtf(const QTextDocument& d) : doc_(d) {}

    QString Scrivi(const PaginaRtf* pagina)
    {
        // The body has to be built before the header: Font and Colore fill their tables while it
        // is written, and the header then lists what they hold.
        QString corpo;
        ScriviCornice(corpo, doc_.rootFrame(), false);
        QString testa = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (int i = 0; i < static_cast<int>(fonts_.size()); ++i)
            testa += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(Escape(fonts_[static_cast<size_t>(i)]));
        // The lone ";" is entry 0, the automatic colour, so the collected colours start at 1, as
        // Colore numbers them.
        testa += QStringLiteral("}\r\n{\\colortbl ;");
        for (const QColor& c : colori_)
            testa += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        testa += QStringLiteral("}\r\n");
        // With no page given, no page words are written; sizes that are zero or negative are left
        // out one by one.
        if (pagina) {
            const std::pair<const char*, int32_t> voci[] = {
                {"paperw", pagina->larghezza}, {"paperh", pagina->altezza}, {"margl", pagina->margine_sin},
                {"margt", pagina->margine_sup}, {"margr", pagina->margine_des}, {"margb", pagina->margine_inf}};
            for (const auto& [nome, v] : voci)
                if (v > 0)
                    testa += QStringLiteral("\\%1%2").arg(QLatin1String(nome)).arg(v);
            testa += QStringLiteral("\r\n");
        }
        return testa + corpo + QStringLiteral("}\r\n");
    }

private:
    // Gives the font's number in the table, adding it on first use. Numbers are positions, so
    // entries must not be reordered or removed.
    int Font(const QString& nome)
    {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == nome)
                return static_cast<int>(i);
        fonts_.push_back(nome);
        return static_cast<int>(fonts_.size()) - 1;
    }

    int Colore(const QColor& c)
    {
        // RTF colours have no transparency. Dropping it here lets colours that differ only in
        // alpha share one entry.
        const QColor opaco = QColor(c.red(), c.green(), c.blue());
        for (size_t i = 0; i < colori_.size(); ++i)
            if (colori_[i] == opaco)
                return static_cast<int>(i) + 1;
        colori_.push_back(opaco);
        return static_cast<int>(colori_.size());
    }

    // Makes text fit to stand in RTF, in pure ASCII.
    static QString Escape(const QString& t)
    {
        QString out;
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
                out += QLatin1Char('\\');
                out += c;
            } else if (u == '\t') {
                // The blank ends the control word. Without it a following letter would be read as
                // part of the name; here "a", tab, "b" becomes "a\tab b", and the reader swallows
                // the blank again.
                out += QStringLiteral("\\tab ");
            } else if (u == 0x2028 || u == '\n') {
                out += QStringLiteral("\\line ");
            } else if (u == 0x00A0) {
                out += QStringLiteral("\\~");
            } else if (u >= 0x20 && u < 0x80) {
                out += c;
            } else if (u < 0x20) {
                // Other control characters have no place in the text and are dropped.
                continue;
            } else {
                const int b = RtfIn1252(c);
                if (b >= 0)
                    out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
                else
                    out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(u));
            }
        }
        return out;
    }

    // Gives the control words for a format. It also enters the fonts and colours it meets in the
    // tables, so it must run before the header is put together.
    QString Proprieta(const QTextCharFormat& f)
    {
        QString p;
        const QStringList famiglie = f.fontFamilies().toStringList();
        if (!famiglie.isEmpty() && !famiglie.first().isEmpty())
            p += QStringLiteral("\\f%1").arg(Font(famiglie.first()));
        // Written in half points, so 11.5 becomes 23. A format without a point size writes none.
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            p += QStringLiteral("\\fs%1").arg(qRound(f.fontPointSize() * 2));
        if (f.fontWeight() >= QFont::Bold) p += QStringLiteral("\\b");
        if (f.fontItalic()) p += QStringLiteral("\\i");
        if (f.fontUnderline()) p += QStringLiteral("\\ul");
        if (f.fontStrikeOut()) p += QStringLiteral("\\strike");
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            p += QStringLiteral("\\cf%1").arg(Colore(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            p += QStringLiteral("\\chcbpat%1").arg(Colore(f.background().color()));
        return p;
    }

    QString Immagine(const QTextImageFormat& f)
    {
        QImage img;
        // The resource may hold the picture as an image, a pixmap or encoded bytes, so each form
        // is tried in turn, and at last the name is tried as a file. If none gives a picture, an
        // empty string is returned and the text goes on without it.
        const QVariant r = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        if (r.canConvert<QImage>())
            img = r.value<QImage>();
        if (img.isNull() && r.canConvert<QPixmap>())
            img = r.value<QPixmap>().toImage();
        if (img.isNull() && r.typeId() == QMetaType::QByteArray)
            img.loadFromData(r.toByteArray());
        if (img.isNull())
            img.load(f.name());
        if (img.isNull())
            return QString();
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        const int w = f.width() > 0 ? qRound(f.width()) : img.width();
        const int h = f.height() > 0 ? qRound(f.height()) : img.height();
        // \picw and \pich give the stored size, the goal words the size shown, in twips: 100
        // pixels become 1500, which the reader divides back to 100.
        QString s = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n")
                        .arg(img.width()).arg(img.height()).arg(w * 15).arg(h * 15);
        const QByteArray hex = png.toHex();
        // Breaks the hex data into lines of 128 digits, 64 bytes each. Line ends within it are
        // ignored on reading.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            s += QString::fromLatin1(hex.mid(i, 128)) + QStringLiteral("\r\n");
        return s + QLatin1Char('}');
    }

    void ScriviBlocco(QString& out, const QTextBlock& b, bool in_tabella, bool ultimo_in_cella)
    {
        // \pard clears what the previous paragraph set, so each paragraph states its table flag
        // and alignment afresh.
        out += QStringLiteral("\\pard");
        if (in_tabella)
            out += QStringLiteral("\\intbl");
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignRight) out += QStringLiteral("\\qr");
        else if (a & Qt::AlignHCenter) out += QStringLiteral("\\qc");
        else if (a & Qt::AlignJustify) out += QStringLiteral("\\qj");
        else out += QStringLiteral("\\ql");
        out += QLatin1Char(' ');
        int campo_aperto = 0;
        // Two braces close the \fldrslt group and the \field group around it. With no field open
        // it writes nothing, so it can be called freely.
        auto chiudi_campo = [&] {
            if (campo_aperto > 0)
                out += QStringLiteral("}}");
            campo_aperto = 0;
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            const QTextCharFormat f = fr.charFormat();
            const int campo = f.property(kProprietaCampoRtf).toInt();
            // Neighbouring pieces with the same field number share one field: a field whose text
            // is partly bold is still written once. Text without the property counts as 0, which
            // closes an open field.
            if (campo != campo_aperto) {
                chiudi_campo();
                if (campo > 0) {
                    out += QStringLiteral("{\\field{\\*\\fldinst ZPCAMPO %1}{\\fldrslt ").arg(campo);
                    campo_aperto = campo;
                }
            }
            if (f.isImageFormat()) {
                const QTextImageFormat img = f.toImageFormat();
                // Equal pictures side by side can share one fragment, with one character for each,
                // so the length says how many to write.
                for (int k = 0; k < fr.length(); ++k)
                    out += Immagine(img);
                continue;
            }
            // Each piece has its own group and starts from \plain, so its formatting does not
            // spill into the next.
            out += QStringLiteral("{\\plain") + Proprieta(f) + QLatin1Char(' ') + Escape(fr.text()) + QLatin1Char('}');
        }
        chiudi_campo();
        // \cell itself ends the last paragraph of a cell; a \par before it would add an empty one
        // on reading back.
        out += ultimo_in_cella ? QStringLiteral("\\cell\r\n") : QStringLiteral("\\par\r\n");
    }

    void ScriviTabella(QString& out, QTextTable* t)
    {
        const bool bordi = t->format().border() > 0;
        const int colonne = t->columns();
        const int larghezza = 9638; // twips of an A4 body; other programs size the cells by it
        for (int r = 0; r < t->rows(); ++r) {
            out += QStringLiteral("\\trowd\\trgaph70");
            for (int k = 0; k < colonne; ++k) {
                if (bordi)
                    out += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                          "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");
                // The right edge of each cell, measured from the left. Multiplying before dividing
                // keeps rounding from adding up: three columns give 3212, 6425 and exactly 9638.
                out += QStringLiteral("\\cellx%1").arg(larghezza * (k + 1) / colonne);
            }
            out += QStringLiteral("\r\n");
            for (int k = 0; k < colonne; ++k) {
                const QTextTableCell cella = t->cellAt(r, k);
                // For a place covered by a merged cell, Qt returns the cell that covers it. An
                // empty cell is written there, so every row has as many cells as edges declared
                // above.
                if (cella.row() != r || cella.column() != k) {
                    out += QStringLiteral("\\pard\\intbl\\cell\r\n");
                    continue;
                }
                // The blocks are gathered first because the last one must be known: it alone ends
                // with \cell. A cell with no blocks still needs one, or the cells after it would
                // shift to the left.
                std::vector<QTextBlock> blocchi;
                for (auto it = cella.begin(); !it.atEnd(); ++it)
                    if (it.currentBlock().isValid())
                        blocchi.push_back(it.currentBlock());
                if (blocchi.empty())
                    out += QStringLiteral("\\pard\\intbl\\cell\r\n");
                for (size_t i = 0; i < blocchi.size(); ++i)
                    ScriviBlocco(out, blocchi[i], true, i + 1 == blocchi.size());
            }
            out += QStringLiteral("\\row\r\n");
        }
    }

    // Follows the frames in document order. A frame that is not a table has no counterpart here,
    // so its content is written as ordinary paragraphs in its place.
    void ScriviCornice(QString& out, QTextFrame* cornice, bool in_tabella)
    {
        for (auto it = cornice->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* figlio = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(figlio))
                    ScriviTabella(out, t);
                else
                    ScriviCornice(out, figlio, in_tabella);
            } else if (it.currentBlock().isValid()) {
                ScriviBlocco(out, it.currentBlock(), in_tabella, false);
            }
        }
    }

    const QTextDocument& doc_;
    std::vector<QString> fonts_;
    std::vector<QColor> colori_;
};

bool LeggiModello(const QString& rtf, ModelloRtf& m)
{
    // Text that is not RTF is taken as plain lines and cannot fail; false comes only from RTF with
    // unbalanced braces.
    if (!E_rtf(rtf)) {
        m = ModelloDaTesto(rtf);
        return true;
    }
    LettoreRtf lettore(rtf);
    return lettore.Leggi(m);
}

} // namespace

// Blanks and line ends before the opening brace are accepted.
bool E_rtf(QStringView testo)
{
    return testo.trimmed().startsWith(QLatin1String("{\\rtf"));
}

bool Destinazione_senza_testo_rtf(QStringView parola)
{
    // Groups whose content must not appear as body text. "nonshppict" is among them because it
    // repeats, in another format, the picture that \shppict already gives. Names are compared
    // whole and by case, since RTF control words are case-sensitive.
    static constexpr const char* kNomi[] = {
        "stylesheet", "info",        "object",   "header",      "footer",     "headerl",           "headerr",
        "headerf",    "footerl",     "footerr",  "footerf",     "listtable",  "listoverridetable", "rsidtbl",
        "generator",  "xmlnstbl",    "themedata", "datastore",  "latentstyles", "filetbl",         "revtbl",
        "pgdsctbl",   "bkmkstart",   "bkmkend",  "nonshppict",  "footnote",   "annotation",        "pntext",
        "listtext",   "shpinst"};
    for (const char* nome : kNomi)
        if (parola == QLatin1StringView(nome))
            return true;
    return false;
}

QString ScriviRtf(const QTextDocument& documento, const PaginaRtf* pagina)
{
    ScrittoreRtf s(documento);
    return s.Scrivi(pagina);
}

bool LeggiRtf(const QString& rtf, QTextDocument& documento, PaginaRtf* pagina)
{
    // The text is read completely before the document is cleared, so on failure both the document
    // and `pagina` stay as they were.
    ModelloRtf m;
    if (!LeggiModello(rtf, m))
        return false;
    documento.clear();
    QTextCursor c(&documento);
    c.beginEditBlock();
    InserisciModello(c, m);
    c.endEditBlock();
    if (pagina)
        *pagina = m.pagina;
    return true;
}

bool InserisciRtf(const QString& rtf, QTextCursor& cursore)
{
    // Read before the selection is touched: if this fails, the selected text is still there.
    ModelloRtf m;
    if (!LeggiModello(rtf, m))
        return false;
    // The last paragraph end of the text is not a new line at the cursor.
    if (m.elementi.size() > 1 && !m.elementi.back().tabella && m.elementi.back().paragrafo.run.empty())
        m.elementi.pop_back();
    // Removing the selection and inserting the new text form one edit block, so a single undo
    // takes back both.
    cursore.beginEditBlock();
    cursore.removeSelectedText();
    InserisciModello(cursore, m);
    cursore.endEditBlock();
    return true;
}

} // namespace zp
