/*
 * Saves a sheet as an xlsx workbook through libxlsxwriter and reads the first sheet of such a
 * workbook back through libzip and QXmlStreamReader. Saving walks the model's sizes and cells, has
 * Formati turn each distinct style into one workbook format, and builds the file under a
 * provisional name that is renamed to the requested one at the end. Reading parses styles and
 * shared texts before the cells, which refer to both by index, and gathers everything in local
 * containers, so the caller's model changes after the whole sheet has parsed. The two directions
 * use the same numbers for alignments, border lines and fill patterns and mirrored conversions for
 * formats, colours and headers, so a change on one side needs its counterpart on the other.
 */
#include "platform/FoglioXlsx.h"

#include "platform/ErroriZip.h"
#include "platform/FileSpeciali.h"
#include "platform/FoglioModello.h"
#include "platform/ScritturaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

namespace zp {

namespace {

// ---- Number formats ----------------------------------------------------------

// Swaps "." and "," outside quoted texts, escaped characters and brackets.
QString ScambiaSeparatori(const QString& formato)
{
    // The swap undoes itself: protected stretches are copied as they are and the two separators
    // trade places, so one function serves both directions. "#,##0.00" gives "#.##0,00", and that
    // gives "#,##0.00" again.
    QString s;
    s.reserve(formato.size());
    bool virgolette = false;
    bool parentesi = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar ch = formato[i];
        // Inside quotes everything is copied, and the closing quote clears the flag before it is
        // copied too. A backslash has no special meaning here.
        if (virgolette) {
            virgolette = ch != u'"';
            s += ch;
            continue;
        }
        if (parentesi) {
            parentesi = ch != u']';
            s += ch;
            continue;
        }
        // The escaped character travels with its backslash, so \" does not open a quoted text and
        // \, keeps its comma. A backslash at the very end has nothing to protect and is copied as
        // an ordinary character.
        if (ch == u'\\' && i + 1 < formato.size()) {
            s += ch;
            s += formato[++i];
            continue;
        }
        // The opening quote or bracket sets its flag here and is itself copied by the last line of
        // the loop.
        if (ch == u'"')
            virgolette = true;
        else if (ch == u'[')
            parentesi = true;
        s += ch == u'.' ? QChar(u',') : (ch == u',' ? QChar(u'.') : ch);
    }
    return s;
}

// The formats Excel knows by number without writing them in the file.
QString FormatoIncorporato(int id)
{
    static const std::map<int, const char*> formati = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
        {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?" "?/??"}, {14, "dd/mm/yyyy"}, {15, "d-mmm-yy"}, {16, "d-mmm"},
        {17, "mmm-yy"}, {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"},
        {22, "dd/mm/yyyy h:mm"}, {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"},
        {47, "mmss.0"}, {48, "##0.0E+0"}, {49, "@"},
    };
    auto it = formati.find(id);
    return it == formati.end() ? QStringLiteral("General") : QString::fromLatin1(it->second);
}

// ---- Colours -------------------------------------------------------------------

// The program keeps red + 256 x green + 65536 x blue; the workbook 0xRRGGBB
// (black has a code of its own there, 0 meaning no colour).
lxw_color_t ColoreExcel(int32_t colore)
{
    // Negative values, which stand for an automatic colour elsewhere, also end up black here, so a
    // caller that wants to leave such a colour unset has to test for it first.
    if (colore <= 0)
        return LXW_COLOR_BLACK;
    const uint32_t c = static_cast<uint32_t>(colore);
    // Red and blue change places and green stays: pure red is 255 in the program, 0x0000FF, and
    // becomes 0xFF0000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The last six digits are used, which drops a leading alpha pair: "FFFF0000" is read as 0xFF0000
// and returned as 255, the program's red. Text that is not hexadecimal, or is empty, gives -1, the
// automatic colour.
int32_t ColoreDaRgb(const QString& argb)
{
    bool ok = false;
    const uint32_t v = argb.right(6).toUInt(&ok, 16);
    if (!ok)
        return -1;
    return static_cast<int32_t>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// An explicit rgb value wins over a palette index. A colour given in another way, such as by
// theme, comes back as -1, that is automatic.
int32_t ColoreDaElemento(const QXmlStreamAttributes& a)
{
    if (a.hasAttribute(QLatin1String("rgb")))
        return ColoreDaRgb(a.value(QLatin1String("rgb")).toString());
    if (a.hasAttribute(QLatin1String("indexed"))) {
        // The first colours of the old palette; the others are automatic.
        static const int32_t tavolozza[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
        // The table is already in the program's order, red in the lowest byte, so its entries are
        // returned without conversion: entry 2, 0x0000FF, is red.
        const int i = a.value(QLatin1String("indexed")).toInt();
        if (i >= 0 && i < 8)
            return tavolozza[i];
        // Indexes 8 to 15 repeat the colours of 0 to 7, so 10 gives the same red as 2.
        if (i >= 8 && i < 16)
            return tavolozza[i - 8];
    }
    return -1;
}

// ---- Header and footer ---------------------------------------------------------

QString TestoIntestazioneExcel(const QString& testo)
{
    // An empty text stays empty instead of becoming a bare "&C", and the writer relies on that to
    // skip the header or footer altogether.
    if (testo.isEmpty())
        return {};
    QString t = testo;
    // In a header "&" introduces a code, so a literal one has to be doubled. This must happen
    // before "&C", the mark for the centre section, is put in front: "A & B" becomes "&CA && B".
    t.replace(u'&', QLatin1String("&&"));
    return QStringLiteral("&C") + t;
}

// Reverses TestoIntestazioneExcel: "&CA && B" gives "A & B". The section marks &L, &C and &R are
// dropped and the texts of the sections run together, so "&LX&RY" gives "XY". Other codes, such as
// &P, stay in the text as written.
QString TestoIntestazioneDaExcel(const QString& codice)
{
    QString s;
    for (qsizetype i = 0; i < codice.size(); ++i) {
        if (codice[i] == u'&' && i + 1 < codice.size()) {
            const QChar dopo = codice[i + 1];
            if (dopo == u'&') {
                s += u'&';
                // Steps over the second "&" as well, otherwise the next turn would take it for the
                // start of a new code.
                ++i;
                continue;
            }
            if (dopo == u'L' || dopo == u'C' || dopo == u'R') {
                ++i;
                continue;
            }
        }
        s += codice[i];
    }
    return s;
}

// ---- Writing --------------------------------------------------------------------

QString ChiaveStile(const FoglioStile& s)
{
    // Turns a style into the text under which Formati files its workbook format. Every style field
    // that Di reads has to appear here: with one left out, two styles differing in that field
    // alone would share the first one's format.
    const FoglioCarattere& f = s.carattere;
    return QStringLiteral("%1|%2|%3%4%5%6%7%8|%9|%10|%11|%12|%13|%14|%15|%16|%17|%18")
        .arg(f.nome)
        .arg(f.dimensione)
        .arg(f.grassetto)
        .arg(f.corsivo)
        .arg(f.sottolineato)
        .arg(f.barrato)
        .arg(f.contorno)
        .arg(f.ombra)
        .arg(f.colore)
        .arg(QStringLiteral("%1/%2/%3/%4").arg(s.orizzontale).arg(s.a_capo).arg(s.verticale).arg(s.rotazione))
        .arg(QStringLiteral("%1/%2").arg(s.sinistro.stile).arg(s.sinistro.colore))
        .arg(QStringLiteral("%1/%2").arg(s.destro.stile).arg(s.destro.colore))
        .arg(QStringLiteral("%1/%2").arg(s.alto.stile).arg(s.alto.colore))
        .arg(QStringLiteral("%1/%2").arg(s.basso.stile).arg(s.basso.colore))
        .arg(s.motivo)
        .arg(s.colore_primo_piano)
        .arg(s.colore_sfondo)
        .arg(s.formato);
}

// Keeps one workbook format for each distinct style, so a thousand cells with the same look share
// a single entry in the file. The formats belong to the workbook, which frees them when it is
// closed; none may be used after that.
class Formati {
public:
    explicit Formati(lxw_workbook* cartella) : cartella_(cartella) {}

    // Looks the style up by its key and builds the format at the first request. Properties that
    // are off, automatic or out of range are not set, which leaves the library's default in force.
    lxw_format* Di(const FoglioStile& s)
    {
        const QString chiave = ChiaveStile(s);
        auto it = formati_.find(chiave);
        if (it != formati_.end())
            return it->second;
        lxw_format* f = workbook_add_format(cartella_);
        // Held in a local so the bytes live through the call; the library copies the name into the
        // format.
        const QByteArray nome = s.carattere.nome.toUtf8();
        format_set_font_name(f, nome.constData());
        format_set_font_size(f, s.carattere.dimensione);
        if (s.carattere.grassetto)
            format_set_bold(f);
        if (s.carattere.corsivo)
            format_set_italic(f);
        if (s.carattere.sottolineato)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.carattere.barrato)
            format_set_font_strikeout(f);
        if (s.carattere.contorno)
            format_set_font_outline(f);
        if (s.carattere.ombra)
            format_set_font_shadow(f);
        if (s.carattere.colore >= 0)
            format_set_font_color(f, ColoreExcel(s.carattere.colore));

        // Indexed by the model's alignment number, the same numbering LeggiStili assigns: 2 is
        // left, 3 centre, 7 centre across. 0 and 1 ask for no alignment, and the range test below
        // also keeps the index inside the table.
        static const uint8_t orizzontali[] = {LXW_ALIGN_NONE, LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER,
                                              LXW_ALIGN_RIGHT, LXW_ALIGN_FILL, LXW_ALIGN_JUSTIFY, LXW_ALIGN_CENTER_ACROSS};
        if (s.orizzontale >= 2 && s.orizzontale <= 7)
            format_set_align(f, orizzontali[s.orizzontale]);
        // 1 is top and 2 is centre, as LeggiStili sets them. Other values leave the library's
        // default, the bottom of the cell.
        if (s.verticale == 1)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        else if (s.verticale == 2)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (s.a_capo)
            format_set_text_wrap(f);
        // Degrees, positive upwards. An angle outside -90 to 90 is not passed on.
        if (s.rotazione != 0 && s.rotazione >= -90 && s.rotazione <= 90)
            format_set_rotation(f, s.rotazione);

        // Sets one side of the cell through the pair of library functions given for it. Line
        // numbers 1 to 13 are the library's own and follow the order of the names in LeggiStili; 0
        // means no line, and then the colour is not written either.
        auto bordo = [&](const FoglioBordo& b, void (*stile)(lxw_format*, uint8_t), void (*colore)(lxw_format*, lxw_color_t)) {
            if (b.stile <= 0 || b.stile > 13)
                return;
            stile(f, static_cast<uint8_t>(b.stile));
            if (b.colore >= 0)
                colore(f, ColoreExcel(b.colore));
        };
        bordo(s.sinistro, format_set_left, format_set_left_color);
        bordo(s.destro, format_set_right, format_set_right_color);
        bordo(s.alto, format_set_top, format_set_top_color);
        bordo(s.basso, format_set_bottom, format_set_bottom_color);

        if (s.motivo == 1) {
            // The library writes a solid fill's colours the other way round
            // from the other patterns: the "background" one is shown.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // The model's foreground is the visible colour of a solid fill, hence the crossed
            // calls in this branch: foreground to bg, background to fg.
            format_set_bg_color(f, ColoreExcel(s.colore_primo_piano));
            if (s.colore_sfondo >= 0)
                format_set_fg_color(f, ColoreExcel(s.colore_sfondo));
        } else if (s.motivo > 1 && s.motivo <= 18) {
            // From 2 upwards the model's pattern number equals the library's, so a cast is enough,
            // and the two colours go to the properties of the same name.
            format_set_pattern(f, static_cast<uint8_t>(s.motivo));
            format_set_fg_color(f, ColoreExcel(s.colore_primo_piano));
            if (s.colore_sfondo >= 0)
                format_set_bg_color(f, ColoreExcel(s.colore_sfondo));
        }

        const QString codice = FoglioFormatoExcel(s.formato);
        // "General" is what a new format already has, so nothing is written for it. The exact
        // comparison works because FoglioFormatoExcel returns this one spelling for an empty
        // format and for "general" in any case.
        if (codice != QLatin1String("General")) {
            const QByteArray c = codice.toUtf8();
            format_set_num_format(f, c.constData());
        }
        formati_.emplace(chiave, f);
        return f;
    }

private:
    // Borrowed, not owned: FoglioScriviXlsx creates and closes the workbook.
    lxw_workbook* cartella_;
    // From the key of ChiaveStile to the format built for it.
    std::map<QString, lxw_format*> formati_;
};

// A name Excel accepts for a sheet: up to 31 characters, none of []:*?/\,
// not starting or ending with an apostrophe.
QString NomeFoglioValido(const QString& nome)
{
    // The order matters: the apostrophes are stripped after the cut to 31 characters, because the
    // cut itself can leave one at the end. A name of which nothing remains becomes "Foglio1".
    QString n = nome.trimmed();
    for (QChar& ch : n)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = u'_';
    n = n.left(31);
    while (n.startsWith(u'\''))
        n.remove(0, 1);
    while (n.endsWith(u'\''))
        n.chop(1);
    return n.isEmpty() ? QStringLiteral("Foglio1") : n;
}

// ---- Reading -----------------------------------------------------------------------

class Archivio {
public:
    // A failed opening leaves the handle null. Aperto then answers false and Leggi returns nullopt
    // for any name, so no exception or error code has to be handled.
    explicit Archivio(const QString& percorso)
    {
        // Only a plain file is read (a named pipe is never waited on).
        int errore = 0;
        zip_ = ApriZipDaLeggere(percorso, false, &errore);
    }
    ~Archivio()
    {
        // Closes the archive without writing anything to it, which suits a handle opened for
        // reading.
        if (zip_)
            zip_discard(zip_);
    }
    // The handle has one owner; a copy would discard the same archive twice.
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    bool Aperto() const { return zip_ != nullptr; }

    // The content of a member; nullopt when it is missing.
    std::optional<QByteArray> Leggi(const QString& nome) const
    {
        if (!zip_)
            return std::nullopt;
        const QByteArray n = nome.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // The size must be known as well as the member present, since the buffer is allocated from
        // it.
        if (zip_stat(zip_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        // A member larger than any sheet the program writes is refused.
        if (st.size > 512ull * 1024 * 1024)
            return std::nullopt;
        zip_file_t* f = zip_fopen(zip_, n.constData(), 0);
        if (!f)
            return std::nullopt;
        // Left uninitialized because the read below fills all of it, and a read that does not is
        // turned down before the buffer is returned.
        QByteArray dati(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        const zip_int64_t letti = zip_fread(f, dati.data(), st.size);
        zip_fclose(f);
        // A short read counts as a failure, so a caller gets either the whole member or nothing.
        if (letti < 0 || static_cast<zip_uint64_t>(letti) != st.size)
            return std::nullopt;
        return dati;
    }

private:
    zip_t* zip_ = nullptr;
};

// Compares the local name without its namespace prefix, so files that write "x:row" and files that
// write "row" are read alike.
bool Nome(const QXmlStreamReader& x, const char* nome)
{
    return x.name() == QLatin1String(nome);
}

// A missing attribute gives an empty string, and toInt then gives 0. Where absence has to differ
// from 0 or from an empty value, the caller asks hasAttribute as well.
QString Attributo(const QXmlStreamReader& x, const char* nome)
{
    return x.attributes().value(QLatin1String(nome)).toString();
}

// An empty value counts as true because an element such as <b/> without "val" means bold is on.
// For an attribute whose absence means "no", the callers therefore also check hasAttribute.
bool Vero(const QString& v)
{
    return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true");
}

// The cell formats in file order; a cell's "s" attribute is an index into this vector, so no entry
// may be skipped or moved.
struct Stili {
    std::vector<FoglioStile> xf;
};

// The looks of the workbook: number formats, fonts, fills, borders and the
// combinations the cells use.
Stili LeggiStili(const QByteArray& dati, const FoglioStile& base)
{
    // A single pass is enough because a stylesheet lists number formats, fonts, fills and borders
    // before cellXfs: when an xf names a font by index, the font is already in its vector. Fonts
    // and xf elements outside the tracked sections, such as those in cellStyleXfs, are passed
    // over.
    std::map<int, QString> formati;
    std::vector<FoglioCarattere> caratteri;
    struct Riempimento {
        int16_t motivo = 0;
        int32_t primo = -1, sfondo = -1;
    };
    std::vector<Riempimento> riempimenti;
    struct Bordi {
        FoglioBordo sinistro, destro, alto, basso;
    };
    std::vector<Bordi> bordi;
    Stili stili;

    QXmlStreamReader x(dati);
    enum class Sezione { Nessuna, Caratteri, Riempimenti, Bordi, Celle } sezione = Sezione::Nessuna;
    // These point into the vectors above at the entry being filled. Appending may move the
    // entries, so each pointer is aimed again right after its vector grows and is not used across
    // that step.
    FoglioCarattere* carattere = nullptr;
    Riempimento* riempimento = nullptr;
    Bordi* bordo = nullptr;
    FoglioBordo* lato = nullptr;
    FoglioStile* stile = nullptr;
    bool in_motivo = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            // Leaving a section resets it, so elements of the same name further on are not added
            // to the lists and the indexes stay right.
            if (Nome(x, "fonts") || Nome(x, "fills") || Nome(x, "borders") || Nome(x, "cellXfs"))
                sezione = Sezione::Nessuna;
            else if (Nome(x, "patternFill"))
                in_motivo = false;
            else if (Nome(x, "left") || Nome(x, "right") || Nome(x, "top") || Nome(x, "bottom"))
                lato = nullptr;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (Nome(x, "numFmt")) {
            formati[Attributo(x, "numFmtId").toInt()] = Attributo(x, "formatCode");
        } else if (Nome(x, "fonts")) {
            sezione = Sezione::Caratteri;
        } else if (Nome(x, "fills")) {
            sezione = Sezione::Riempimenti;
        } else if (Nome(x, "borders")) {
            sezione = Sezione::Bordi;
        } else if (Nome(x, "cellXfs")) {
            sezione = Sezione::Celle;
        } else if (sezione == Sezione::Caratteri) {
            if (Nome(x, "font")) {
                // The name and size of the default font serve where the file gives none. The
                // switches and the colour are reset instead, because in the file a missing <b> or
                // <color> means plain and automatic.
                caratteri.push_back(base.carattere);
                carattere = &caratteri.back();
                carattere->grassetto = carattere->corsivo = carattere->sottolineato = carattere->barrato = false;
                carattere->contorno = carattere->ombra = false;
                carattere->colore = -1;
            } else if (carattere) {
                // For underlining, a missing "val" means a single line, so anything but "none"
                // counts as underlined. The double kinds come in as the same plain flag.
                const QString val = Attributo(x, "val");
                if (Nome(x, "b"))
                    carattere->grassetto = Vero(val);
                else if (Nome(x, "i"))
                    carattere->corsivo = Vero(val);
                else if (Nome(x, "u"))
                    carattere->sottolineato = val != QLatin1String("none");
                else if (Nome(x, "strike"))
                    carattere->barrato = Vero(val);
                else if (Nome(x, "outline"))
                    carattere->contorno = Vero(val);
                else if (Nome(x, "shadow"))
                    carattere->ombra = Vero(val);
                else if (Nome(x, "sz"))
                    carattere->dimensione = val.toDouble();
                else if (Nome(x, "name"))
                    carattere->nome = val;
                else if (Nome(x, "color"))
                    carattere->colore = ColoreDaElemento(x.attributes());
            }
        } else if (sezione == Sezione::Riempimenti) {
            if (Nome(x, "fill")) {
                // Appended even if the fill turns out to be empty or of a kind not read here,
                // because the xf elements count on its position.
                riempimenti.emplace_back();
                riempimento = &riempimenti.back();
            } else if (riempimento && Nome(x, "patternFill")) {
                in_motivo = true;
                // The position in the table is the pattern number kept in the model: "solid" is 1,
                // "mediumGray" 2. An unknown name matches nothing and leaves 0, no fill.
                static const char* const motivi[] = {"none", "solid", "mediumGray", "darkGray", "lightGray",
                                                     "darkHorizontal", "darkVertical", "darkDown", "darkUp",
                                                     "darkGrid", "darkTrellis", "lightHorizontal", "lightVertical",
                                                     "lightDown", "lightUp", "lightGrid", "lightTrellis", "gray125",
                                                     "gray0625"};
                const QString tipo = Attributo(x, "patternType");
                for (int i = 0; i < 19; ++i)
                    if (tipo == QLatin1String(motivi[i]))
                        riempimento->motivo = static_cast<int16_t>(i);
            } else if (riempimento && in_motivo && Nome(x, "fgColor")) {
                riempimento->primo = ColoreDaElemento(x.attributes());
            } else if (riempimento && in_motivo && Nome(x, "bgColor")) {
                riempimento->sfondo = ColoreDaElemento(x.attributes());
            }
        } else if (sezione == Sezione::Bordi) {
            if (Nome(x, "border")) {
                bordi.emplace_back();
                bordo = &bordi.back();
            } else if (bordo && (Nome(x, "left") || Nome(x, "right") || Nome(x, "top") || Nome(x, "bottom"))) {
                // The side stays current until its end tag, so the <color> inside it is stored on
                // the right border.
                lato = Nome(x, "left") ? &bordo->sinistro : Nome(x, "right") ? &bordo->destro
                                                        : Nome(x, "top")     ? &bordo->alto
                                                                             : &bordo->basso;
                // As with the patterns, the position is the line number that Formati::Di hands to
                // the library: "thin" is 1, "dashed" 3, "slantDashDot" 13.
                static const char* const linee[] = {"none", "thin", "medium", "dashed", "dotted", "thick", "double",
                                                    "hair", "mediumDashed", "dashDot", "mediumDashDot",
                                                    "dashDotDot", "mediumDashDotDot", "slantDashDot"};
                const QString tipo = Attributo(x, "style");
                for (int i = 0; i < 14; ++i)
                    if (tipo == QLatin1String(linee[i]))
                        lato->stile = static_cast<int16_t>(i);
            } else if (lato && Nome(x, "color")) {
                lato->colore = ColoreDaElemento(x.attributes());
            }
        } else if (sezione == Sezione::Celle) {
            if (Nome(x, "xf")) {
                // Each combination starts as a copy of the base style, so an index that points at
                // no font or border leaves the default for that part.
                stili.xf.push_back(base);
                stile = &stili.xf.back();
                const int fmt = Attributo(x, "numFmtId").toInt();
                auto it = formati.find(fmt);
                // A code written in the file takes precedence over the built-in one of the same
                // number. Either is then converted to the program's separators, so number 4,
                // "#,##0.00", becomes "#.##0,00".
                stile->formato = FoglioFormatoDaExcel(it != formati.end() ? it->second : FormatoIncorporato(fmt));
                // The cast turns a negative id into a huge number, so the one comparison with the
                // size rejects both ends. A missing id reads as 0, the first entry.
                const auto f = static_cast<size_t>(Attributo(x, "fontId").toInt());
                if (f < caratteri.size())
                    stile->carattere = caratteri[f];
                const auto r = static_cast<size_t>(Attributo(x, "fillId").toInt());
                if (r < riempimenti.size() && riempimenti[r].motivo != 18) {
                    stile->motivo = riempimenti[r].motivo;
                    stile->colore_primo_piano = riempimenti[r].primo;
                    stile->colore_sfondo = riempimenti[r].sfondo;
                }
                const auto b = static_cast<size_t>(Attributo(x, "borderId").toInt());
                if (b < bordi.size()) {
                    stile->sinistro = bordi[b].sinistro;
                    stile->destro = bordi[b].destro;
                    stile->alto = bordi[b].alto;
                    stile->basso = bordi[b].basso;
                }
            } else if (stile && Nome(x, "alignment")) {
                static const char* const orizzontali[] = {"", "general", "left", "center", "right", "fill", "justify", "centerContinuous"};
                const QString o = Attributo(x, "horizontal");
                // Starts at 1 because a missing attribute is an empty string and would match the
                // empty entry 0.
                for (int i = 1; i < 8; ++i)
                    if (o == QLatin1String(orizzontali[i]))
                        stile->orizzontale = static_cast<int16_t>(i);
                const QString v = Attributo(x, "vertical");
                if (v == QLatin1String("top"))
                    stile->verticale = 1;
                else if (v == QLatin1String("center"))
                    stile->verticale = 2;
                // Not read with Vero, which takes a missing value as true; here a missing wrapText
                // means no wrapping.
                stile->a_capo = Attributo(x, "wrapText") == QLatin1String("1") || Attributo(x, "wrapText") == QLatin1String("true");
                const int rot = Attributo(x, "textRotation").toInt();
                // The file writes downward angles as 91 to 180: 120 becomes 90 - 120 = -30. Angles
                // up to 90 are taken as they are.
                stile->rotazione = static_cast<int16_t>(rot > 90 && rot <= 180 ? 90 - rot : rot);
            }
        }
    }
    return stili;
}

// Returns the shared texts in file order, the order in which cells of type "s" refer to them. A
// text split into runs with different looks is joined into one plain string.
std::vector<QString> LeggiTestiComuni(const QByteArray& dati)
{
    std::vector<QString> testi;
    QXmlStreamReader x(dati);
    QString corrente;
    bool in_si = false;
    // Depth inside phonetic guides, the reading aids of East Asian texts. Their <t> elements are
    // not part of the cell's text and are left out while this is above 0.
    int fonetica = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (Nome(x, "si")) {
                in_si = true;
                corrente.clear();
            } else if (Nome(x, "rPh")) {
                ++fonetica;
            } else if (in_si && fonetica == 0 && Nome(x, "t")) {
                corrente += x.readElementText();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (Nome(x, "si")) {
                // Added even when empty, otherwise every later index would be off by one.
                testi.push_back(corrente);
                in_si = false;
            } else if (Nome(x, "rPh")) {
                --fonetica;
            }
        }
    }
    return testi;
}

// "B12" as (12, 2).
bool Posizione(const QString& rif, int& riga, int& colonna)
{
    // Splits the reference where its letters end. Both results are written even when the answer is
    // false, so a caller must not use them then. The upper limit of the column is left for the
    // caller to check.
    qsizetype i = 0;
    while (i < rif.size() && rif[i].isLetter())
        ++i;
    colonna = FoglioNumeroColonna(rif.left(i));
    bool ok = false;
    riga = rif.mid(i).toInt(&ok);
    return ok && colonna >= 1 && riga >= 1 && riga <= FoglioMaxRighe;
}

} // namespace

// From the program's notation to Excel's: "#.##0,00" gives "#,##0.00". An empty format means the
// general one.
QString FoglioFormatoExcel(const QString& formato)
{
    const QString f = formato.trimmed();
    if (f.isEmpty() || f.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("General");
    return ScambiaSeparatori(f);
}

// The opposite way, with "general" in lower case as the program's name for the default format.
QString FoglioFormatoDaExcel(const QString& codice)
{
    const QString c = codice.trimmed();
    if (c.isEmpty() || c.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("general");
    return ScambiaSeparatori(c);
}

// The workbook is built beside the target and renamed over it at the end, so each false return
// comes before the old file has been replaced.
bool FoglioScriviXlsx(const FoglioModello& foglio, const QString& percorso)
{
    const QFileInfo info(percorso);
    if (info.fileName().isEmpty() || !info.dir().exists() || !CollegamentoNelPercorso(info.path()).isEmpty())
        return false;
    // Only a plain file at the name is replaced: anything else there (a
    // folder, a named pipe, a socket) is left as it is.
    if (const Voce voce = VoceAlNome(QFile::encodeName(percorso).toStdString());
        voce != Voce::Nessuna && voce != Voce::File && voce != Voce::Collegamento)
        return false;
    // The files go and come inside the folder opened, never through a link
    // at its name (nor at a name below the data folder).
    const CartellaAperta dir(QFile::encodeName(info.absolutePath()).toStdString());
    if (!dir.Aperta())
        return false;
    // Made of the file name and the process id, so two running programs saving the same file do
    // not write into each other's copy: "conti.xlsx" in process 123 gives ".conti.xlsx.123.tmp".
    // It sits in the target's folder, which lets a plain rename put it in place.
    const QString nome_provvisorio = QStringLiteral(".%1.%2.tmp").arg(info.fileName()).arg(QCoreApplication::applicationPid());
    const std::string provvisorio_voce = QFile::encodeName(nome_provvisorio).toStdString();
    const QString provvisorio = info.dir().filePath(nome_provvisorio);
    // Clears away what an interrupted save may have left under the same name.
    dir.RimuoviFile(provvisorio_voce);

    const QByteArray nome_file = QFile::encodeName(provvisorio);
    // Once this succeeds, the function must reach workbook_close, because that call frees the
    // workbook. An early return added in between would leak it.
    lxw_workbook* cartella = workbook_new(nome_file.constData());
    if (!cartella)
        return false;

    const QByteArray titolo = foglio.TitoloCartella().toUtf8();
    lxw_doc_properties proprieta{};
    // The library's field is a non-const pointer, but the text is copied and not modified.
    proprieta.title = const_cast<char*>(titolo.constData());
    workbook_set_properties(cartella, &proprieta);

    const QByteArray nome_foglio = NomeFoglioValido(foglio.NomeFoglio()).toUtf8();
    lxw_worksheet* f = workbook_add_worksheet(cartella, nome_foglio.constData());
    // If the library turns the name down, a null name makes it choose its own default, so there is
    // still a sheet to write on.
    if (!f)
        f = workbook_add_worksheet(cartella, nullptr);
    Formati formati(cartella);

    // The model measures in twips, 20 to a point, and the library takes row heights in points.
    worksheet_set_default_row(f, FoglioModello::AltezzaPredefinita / 20.0, LXW_FALSE);
    for (const auto& [colonna, twip] : foglio.Larghezze()) {
        lxw_row_col_options opzioni{};
        // A width of 0 is how the model marks a hidden column; the reader turns a hidden column
        // back into 0.
        opzioni.hidden = twip == 0 ? 1 : 0;
        // Columns count from 1 in the model and from 0 in the library. At 15 twips to a pixel, a
        // width of 960 is written as 64 pixels.
        worksheet_set_column_pixels_opt(f, static_cast<lxw_col_t>(colonna - 1), static_cast<lxw_col_t>(colonna - 1),
                                        static_cast<uint32_t>(std::lround(twip / 15.0)), nullptr, &opzioni);
    }
    for (const auto& [riga, twip] : foglio.Altezze()) {
        lxw_row_col_options opzioni{};
        opzioni.hidden = twip == 0 ? 1 : 0;
        // 300 twips become 15 points, and as with columns a height of 0 means hidden.
        worksheet_set_row_opt(f, static_cast<lxw_row_t>(riga - 1), twip / 20.0, nullptr, &opzioni);
    }

    for (const auto& [chiave, cella] : foglio.Celle()) {
        // The map key packs row and column together; both are unpacked and lowered by one, since
        // the library counts from 0.
        const auto r = static_cast<lxw_row_t>(FoglioModello::RigaDa(chiave) - 1);
        const auto c = static_cast<lxw_col_t>(FoglioModello::ColonnaDa(chiave) - 1);
        lxw_format* formato = formati.Di(cella.stile);
        switch (cella.contenuto) {
        case FoglioContenuto::Testo: {
            const QByteArray t = cella.testo.toUtf8();
            worksheet_write_string(f, r, c, t.constData(), formato);
            break;
        }
        case FoglioContenuto::Numero:
            worksheet_write_number(f, r, c, cella.numero, formato);
            break;
        case FoglioContenuto::Formula: {
            // The model keeps the formula without its equals sign, and the library wants it in
            // front.
            const QByteArray testo = (u'=' + cella.testo).toUtf8();
            // The current result is stored beside the formula, so a program that does not
            // recalculate on opening still has something to show. A result that is not text is
            // written as a number.
            const FoglioValore v = foglio.Valore(FoglioModello::RigaDa(chiave), FoglioModello::ColonnaDa(chiave));
            if (v.tipo == FoglioValore::Tipo::Testo) {
                const QByteArray risultato = v.testo.toUtf8();
                worksheet_write_formula_str(f, r, c, testo.constData(), formato, risultato.constData());
            } else {
                worksheet_write_formula_num(f, r, c, testo.constData(), formato, v.numero);
            }
            break;
        }
        case FoglioContenuto::Vuota:
            // An empty cell is in the map for its look, and a blank with a format preserves
            // borders and fills.
            worksheet_write_blank(f, r, c, formato);
            break;
        }
    }

    // The library accepts at most 255 characters here, and the leading "&C" counts among them.
    const QByteArray intestazione = TestoIntestazioneExcel(foglio.Intestazione()).left(255).toUtf8();
    const QByteArray pie = TestoIntestazioneExcel(foglio.PiePagina()).left(255).toUtf8();
    if (!intestazione.isEmpty())
        worksheet_set_header(f, intestazione.constData());
    if (!pie.isEmpty())
        worksheet_set_footer(f, pie.constData());
    if (foglio.Orizzontale())
        worksheet_set_landscape(f);
    else
        worksheet_set_portrait(f);
    worksheet_set_paper(f, 9); // A4
    // The model has two independent switches, for screen and for print, while the library takes
    // one value for the four combinations. Starting from "hide all" covers the case where both are
    // off.
    uint8_t griglia = LXW_HIDE_ALL_GRIDLINES;
    if (foglio.GrigliaSchermo() && foglio.GrigliaStampata())
        griglia = LXW_SHOW_ALL_GRIDLINES;
    else if (foglio.GrigliaSchermo())
        griglia = LXW_SHOW_SCREEN_GRIDLINES;
    else if (foglio.GrigliaStampata())
        griglia = LXW_SHOW_PRINT_GRIDLINES;
    worksheet_gridlines(f, griglia);
    const FoglioArea s = foglio.Selezione();
    worksheet_set_selection(f, static_cast<lxw_row_t>(s.riga1 - 1), static_cast<lxw_col_t>(s.colonna1 - 1),
                            static_cast<lxw_row_t>(s.riga2 - 1), static_cast<lxw_col_t>(s.colonna2 - 1));

    // This is the call that writes the file, so a full disk or a folder without write permission
    // shows up here. It frees the workbook whether or not it succeeds: cartella, f and the formats
    // in Formati are no longer valid after it.
    if (workbook_close(cartella) != LXW_NO_ERROR) {
        dir.RimuoviFile(provvisorio_voce);
        return false;
    }
    // The finished file takes the place of the old one at once.
    if (!dir.Rinomina(provvisorio_voce, dir, QFile::encodeName(info.fileName()).toStdString())) {
        dir.RimuoviFile(provvisorio_voce);
        return false;
    }
    return true;
}

// Answers false, leaving foglio as it was, if the archive, the workbook list or the sheet itself
// cannot be read. Styles, shared texts and document properties are optional, and defaults stand in
// for them.
bool FoglioLeggiXlsx(FoglioModello& foglio, const QString& percorso)
{
    Archivio zip(percorso);
    if (!zip.Aperto())
        return false;

    // The first sheet of the workbook and the file that holds it.
    const auto cartella = zip.Leggi(QStringLiteral("xl/workbook.xml"));
    if (!cartella)
        return false;
    QString nome_foglio, relazione;
    {
        QXmlStreamReader x(*cartella);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && Nome(x, "sheet")) {
                nome_foglio = Attributo(x, "name");
                // The relationship id is written with a namespace prefix that can vary, usually
                // "r:id", so it is sought by its local name. "sheetId" is a different name and
                // does not match.
                for (const auto& a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        relazione = a.value().toString();
                break;
            }
        // The loop stops at the first sheet, so an error further on in this member goes unnoticed
        // and does no harm. It counts when no sheet name was found before it.
        if (x.hasError() && nome_foglio.isEmpty())
            return false;
    }
    // The usual place, used when the relationships are missing or do not contain the id.
    QString percorso_foglio = QStringLiteral("xl/worksheets/sheet1.xml");
    if (const auto rel = zip.Leggi(QStringLiteral("xl/_rels/workbook.xml.rels")); rel && !relazione.isEmpty()) {
        QXmlStreamReader x(*rel);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && Nome(x, "Relationship")
                && Attributo(x, "Id") == relazione) {
                const QString destinazione = Attributo(x, "Target");
                // A target with a leading slash starts at the root of the archive, where member
                // names have no slash; any other is relative to "xl/". So
                // "/xl/worksheets/sheet1.xml" loses its slash and "worksheets/sheet2.xml" becomes
                // "xl/worksheets/sheet2.xml".
                percorso_foglio = destinazione.startsWith(u'/') ? destinazione.mid(1) : QStringLiteral("xl/") + destinazione;
                break;
            }
    }
    const auto dati_foglio = zip.Leggi(percorso_foglio);
    if (!dati_foglio)
        return false;

    // A fresh model, needed just to learn its default style. That style is the starting point for
    // the looks read from the file and the measure of whether an empty cell is worth keeping.
    FoglioModello letto;
    const FoglioStile base = letto.Stile(1, 1);
    const Stili stili = zip.Leggi(QStringLiteral("xl/styles.xml")) ? LeggiStili(*zip.Leggi(QStringLiteral("xl/styles.xml")), base) : Stili{};
    const std::vector<QString> testi = zip.Leggi(QStringLiteral("xl/sharedStrings.xml"))
                                           ? LeggiTestiComuni(*zip.Leggi(QStringLiteral("xl/sharedStrings.xml")))
                                           : std::vector<QString>{};
    // An index outside the list, or the -1 passed for a cell without "s", gives the base style.
    auto stile = [&](int indice) { return indice >= 0 && static_cast<size_t>(indice) < stili.xf.size() ? stili.xf[indice] : base; };

    // The sheet's name serves as the title unless the document properties hold a title that is not
    // empty.
    QString titolo = nome_foglio;
    if (const auto core = zip.Leggi(QStringLiteral("docProps/core.xml"))) {
        QXmlStreamReader x(*core);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && Nome(x, "title")) {
                const QString t = x.readElementText();
                if (!t.isEmpty())
                    titolo = t;
                break;
            }
    }

    std::map<uint64_t, FoglioCella> celle;
    std::map<int, int> larghezze, altezze;
    // These starting values are what the file format means when the elements are absent: grid on
    // the screen, no grid in print, portrait.
    bool griglia_schermo = true, griglia_stampata = false, orizzontale = false;
    QString intestazione, pie;
    FoglioArea selezione;
    bool con_selezione = false;

    QXmlStreamReader x(*dati_foglio);
    // Rows and cells may come without their own reference; a cell then takes the column after the
    // previous one. The counters carry that position from element to element.
    int riga_corrente = 0, colonna_corrente = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Nome(x, "sheetView")) {
            griglia_schermo = Attributo(x, "showGridLines") != QLatin1String("0")
                           && Attributo(x, "showGridLines") != QLatin1String("false");
        } else if (Nome(x, "selection")) {
            // A selection of several areas lists them separated by spaces; the first is taken, as
            // the model is given a single block.
            const QString sq = Attributo(x, "sqref").section(u' ', 0, 0);
            if (const auto a = FoglioLeggiArea(sq)) {
                selezione = *a;
                con_selezione = true;
            }
        } else if (Nome(x, "col")) {
            // One element can cover a run of columns up to the last one of the sheet, so the end
            // is cut to the model's limit. A missing "max" reads as 0 and the loop below does
            // nothing.
            const int da = Attributo(x, "min").toInt(), a = std::min(Attributo(x, "max").toInt(), FoglioMaxColonne);
            const double larghezza = Attributo(x, "width").toDouble();
            const bool nascosta = Vero(Attributo(x, "hidden")) && x.attributes().hasAttribute(QLatin1String("hidden"));
            // The file measures widths in characters, taken here as 7 pixels each, and a pixel is
            // 15 twips: 9.140625 characters are 63.98 pixels, rounded to 64, hence 960 twips.
            // Rounding to whole pixels first brings back the width that was saved.
            const int twip = nascosta ? 0 : static_cast<int>(std::lround(larghezza * 7.0)) * 15;
            if (da >= 1 && a - da < FoglioMaxColonne && (x.attributes().hasAttribute(QLatin1String("customWidth")) || nascosta))
                for (int c = da; c <= a; ++c)
                    larghezze[c] = twip;
        } else if (Nome(x, "row")) {
            riga_corrente = Attributo(x, "r").toInt();
            colonna_corrente = 0;
            // A height counts when the row is marked as set by hand; otherwise "ht" is just the
            // height some program worked out, and the model keeps its default. Points become
            // twips, 15 giving 300.
            if (x.attributes().hasAttribute(QLatin1String("ht")) && Vero(Attributo(x, "customHeight"))
                && x.attributes().hasAttribute(QLatin1String("customHeight")) && riga_corrente >= 1
                && riga_corrente <= FoglioMaxRighe)
                altezze[riga_corrente] = static_cast<int>(std::lround(Attributo(x, "ht").toDouble() * 20.0));
            if (Vero(Attributo(x, "hidden")) && x.attributes().hasAttribute(QLatin1String("hidden")))
                altezze[riga_corrente] = 0;
        } else if (Nome(x, "c")) {
            int r = riga_corrente, c = colonna_corrente + 1;
            const QString rif = Attributo(x, "r");
            // An unreadable reference drops the cell and leaves the column counter alone. Its
            // children are then passed over by the main loop, which has no branch for them.
            if (!rif.isEmpty() && !Posizione(rif, r, c))
                continue;
            // Updated before the range check, so a cell without a reference continues from its
            // neighbour even when that one was discarded.
            colonna_corrente = c;
            if (r < 1 || r > FoglioMaxRighe || c < 1 || c > FoglioMaxColonne)
                continue;
            // Says how to read <v>: "s" is an index into the shared texts, "inlineStr", "str" and
            // "e" are text, and anything else is tried as a number. A boolean therefore comes in
            // as 1 or 0.
            const QString tipo = Attributo(x, "t");
            FoglioCella cella;
            cella.stile = stile(x.attributes().hasAttribute(QLatin1String("s")) ? Attributo(x, "s").toInt() : -1);
            QString formula, valore, in_linea;
            bool con_valore = false;
            // readNextStartElement stops at the first end tag it meets, so each child has to be
            // consumed whole, by reading its text or skipping it. Otherwise the loop would end at
            // the child's end tag and lose the rest of the cell.
            while (x.readNextStartElement()) {
                if (Nome(x, "f")) {
                    formula = x.readElementText();
                } else if (Nome(x, "v")) {
                    valore = x.readElementText();
                    con_valore = true;
                } else if (Nome(x, "is")) {
                    // An inline text is either a single <t> or a series of <r> runs each with its
                    // own <t>. The pieces are joined, while run properties and phonetic guides are
                    // skipped.
                    while (x.readNextStartElement()) {
                        if (Nome(x, "t"))
                            in_linea += x.readElementText();
                        else if (Nome(x, "r")) {
                            while (x.readNextStartElement())
                                if (Nome(x, "t"))
                                    in_linea += x.readElementText();
                                else
                                    x.skipCurrentElement();
                        } else
                            x.skipCurrentElement();
                    }
                    con_valore = true;
                } else {
                    x.skipCurrentElement();
                }
            }
            // When the formula cannot be parsed, or is empty as in the later cells of a shared
            // formula, f stays empty and the branches below keep the stored result as plain text
            // or a number.
            std::optional<FoglioFormula> f = formula.isEmpty() ? std::nullopt : FoglioFormula::Analizza(formula);
            if (f) {
                cella.contenuto = FoglioContenuto::Formula;
                cella.testo = f->Testo();
                cella.formula = std::move(f);
            } else if (tipo == QLatin1String("s")) {
                // A negative index becomes huge through the cast and fails the size check. An
                // index out of range or an empty text leaves the cell without content, though its
                // look may still be kept.
                const auto i = static_cast<size_t>(valore.toLongLong());
                if (con_valore && i < testi.size() && !testi[i].isEmpty()) {
                    cella.contenuto = FoglioContenuto::Testo;
                    cella.testo = testi[i];
                }
            } else if (tipo == QLatin1String("inlineStr") || tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
                const QString t = tipo == QLatin1String("inlineStr") ? in_linea : valore;
                if (!t.isEmpty()) {
                    cella.contenuto = FoglioContenuto::Testo;
                    cella.testo = t;
                }
            } else if (con_valore && !valore.isEmpty()) {
                bool ok = false;
                const double n = valore.toDouble(&ok);
                if (ok && std::isfinite(n)) {
                    cella.contenuto = FoglioContenuto::Numero;
                    cella.numero = n;
                }
            }
            // An empty cell with the default look adds nothing to a cleared sheet, so it is not
            // stored.
            if (cella.contenuto != FoglioContenuto::Vuota || !(cella.stile == base))
                celle[FoglioModello::Chiave(r, c)] = std::move(cella);
        } else if (Nome(x, "printOptions")) {
            griglia_stampata = Vero(Attributo(x, "gridLines")) && x.attributes().hasAttribute(QLatin1String("gridLines"));
        } else if (Nome(x, "pageSetup")) {
            orizzontale = Attributo(x, "orientation") == QLatin1String("landscape");
        } else if (Nome(x, "oddHeader")) {
            intestazione = TestoIntestazioneDaExcel(x.readElementText());
        } else if (Nome(x, "oddFooter")) {
            pie = TestoIntestazioneDaExcel(x.readElementText());
        }
    }
    // Malformed or truncated XML shows up here, before the caller's sheet has been touched.
    if (x.hasError())
        return false;

    // The workbook was read whole: it takes the sheet's place.
    foglio.Svuota();
    for (auto& [chiave, cella] : celle) {
        const int r = FoglioModello::RigaDa(chiave), c = FoglioModello::ColonnaDa(chiave);
        switch (cella.contenuto) {
        case FoglioContenuto::Testo:
            // Contents go in through the model's own setters. For a formula that means its text is
            // handed over again, not the object already parsed.
            foglio.ImpostaTesto(r, c, cella.testo);
            break;
        case FoglioContenuto::Numero:
            foglio.ImpostaNumero(r, c, cella.numero);
            break;
        case FoglioContenuto::Formula:
            foglio.ImpostaFormula(r, c, cella.testo);
            break;
        case FoglioContenuto::Vuota:
            break;
        }
        const FoglioStile s = cella.stile;
        // The whole style is replaced, whatever the cell had, and this runs for empty cells too,
        // since those are in the map for their look alone.
        foglio.ApplicaStile({r, c, r, c}, [&](FoglioStile& st) { st = s; });
    }
    // Applied one column at a time, because the ranges of the file were spread out into single
    // entries while reading.
    for (const auto& [c, l] : larghezze)
        foglio.ImpostaLarghezzaColonne(c, c, l);
    for (const auto& [r, a] : altezze)
        foglio.ImpostaAltezzaRighe(r, r, a);
    foglio.ImpostaTitoloCartella(titolo);
    foglio.ImpostaNomeFoglio(nome_foglio);
    foglio.ImpostaIntestazione(intestazione);
    foglio.ImpostaPiePagina(pie);
    foglio.ImpostaOrizzontale(orizzontale);
    foglio.ImpostaGrigliaStampata(griglia_stampata);
    foglio.ImpostaGrigliaSchermo(griglia_schermo);
    // A file without a readable selection opens with A1 active.
    if (con_selezione)
        foglio.Seleziona(selezione.riga1, selezione.colonna1, selezione.riga2, selezione.colonna2);
    else
        foglio.ImpostaCellaAttiva(1, 1);
    return true;
}

} // namespace zp
