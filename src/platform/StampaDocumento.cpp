/*
 * Turns text, pictures, lines and tables into pages of positioned elements, all in millimetres.
 * Texts are measured with font metrics at one fixed resolution, wrapped into lines by
 * DividiInRighe and stored as one element per line, so drawing needs no further layout.
 * DocumentoStampa keeps a current position that paragraphs and tables advance, opening a new page
 * when a line or row passes the bottom margin; pictures, lines, boxes and free texts go on the
 * last page and leave the position alone. The first thing written opens the document if
 * iniziaDocumento was not called. fineDocumento closes it and, without preview, hands it to the
 * print function.
 */
#include "platform/StampaDocumento.h"

#include "platform/StampaDisegno.h"
#include "platform/StampaRtf.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace zp {

namespace {

constexpr double kMmPerPollice = 25.4;
// Sheet A4, mm.
constexpr double kLatoCorto = 210.0;
constexpr double kLatoLungo = 297.0;
// Resolution at which texts are measured for the layout.
constexpr double kDpiMisure = 1200.0;
// Space between the border of a table cell and its content, mm.
constexpr double kMargineCellaOrizzontale = 0.5;
constexpr double kMargineCellaVerticale = 0.3;
// Width of a column of a new table, mm.
constexpr double kLarghezzaColonnaIniziale = 20.0;
// Slack for rounding in sums and divisions of doubles: a text exactly as wide as its line, or a
// row ending exactly at the bottom margin, still counts as fitting.
constexpr double kTolleranzaMm = 1e-6;

// The paint device whose resolution the layout measures use.
const QImage& DispositivoMisure()
{
    // Built once, at the first call. A single pixel is enough, because the metrics take just the
    // resolution from it: 1200 / 25.4 * 1000, rounded to 47244 dots per metre.
    static const QImage immagine = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = static_cast<int>(std::lround(kDpiMisure / kMmPerPollice * 1000.0));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return immagine;
}

// Metrics of the last font asked for: reports measure line after line in
// the same font.
const QFontMetricsF& Metriche(const CarattereStampa& carattere)
{
    static CarattereStampa ultimo;
    static std::unique_ptr<QFontMetricsF> metriche;
    // The returned reference lasts until a call with a different font, which replaces the object.
    // Use it at once and do not hold it while measuring another font.
    if (!metriche || !(ultimo == carattere)) {
        ultimo = carattere;
        metriche = std::make_unique<QFontMetricsF>(carattere.font(), &DispositivoMisure());
    }
    return *metriche;
}

// At 1200 dots per inch, 1200 pixels give 25.4 mm and 600 give 12.7 mm.
double PixelInMm(double pixel) { return pixel * kMmPerPollice / kDpiMisure; }

// Natural size of a picture, mm: its pixels at its own resolution, 96 dots
// per inch when it has none.
QSizeF DimensioneNaturale(const QImage& immagine)
{
    // Qt keeps the resolution in dots per metre, and 96 per inch is about 3780 per metre. A
    // picture 96 pixels wide without a resolution is therefore 25.4 mm wide. The two axes are
    // handled apart, as their resolutions may differ.
    const double dpmx = immagine.dotsPerMeterX() > 0 ? immagine.dotsPerMeterX() : 96.0 / 0.0254;
    const double dpmy = immagine.dotsPerMeterY() > 0 ? immagine.dotsPerMeterY() : 96.0 / 0.0254;
    return {immagine.width() / dpmx * 1000.0, immagine.height() / dpmy * 1000.0};
}

// Number of leading characters of `testo` that fit the width.
qsizetype CaratteriCheEntrano(const QString& testo, const CarattereStampa& carattere, double larghezza)
{
    // Binary search on the length of the prefix; the result lies between `basso` and `alto`, both
    // included. It is 0 when not even the first character fits, a case the caller must handle.
    qsizetype basso = 0;
    qsizetype alto = testo.size();
    while (basso < alto) {
        // Rounded up so that the range shrinks at each pass: with `basso` 0 and `alto` 1 it tries
        // 1, whereas rounding down would try 0 for ever.
        const qsizetype medio = (basso + alto + 1) / 2;
        if (LarghezzaTestoMm(testo.left(medio), carattere) <= larghezza + kTolleranzaMm)
            basso = medio;
        else
            alto = medio - 1;
    }
    return basso;
}

// Cuts lines off the front of the text until the remainder fits, and appends them to `righe`. The
// text must hold no line breaks and the width must be above zero; DividiInRighe sees to both.
void DividiSegmento(const QString& segmento, const CarattereStampa& carattere, double larghezza,
                    QStringList& righe)
{
    QString resto = segmento;
    while (LarghezzaTestoMm(resto, carattere) > larghezza + kTolleranzaMm) {
        qsizetype entrano = CaratteriCheEntrano(resto, carattere, larghezza);
        // At least one character is taken per line, even if it is wider than the line; otherwise
        // the remainder would not get shorter and the loop would not end.
        if (entrano < 1)
            entrano = 1;
        // Break at the last blank that fits, unless the line would then be
        // only the blanks that start it.
        qsizetype spazio = -1;
        // The search starts at the character just after those that fit: if 3 fit in "abc def", the
        // blank at index 3 gives the line "abc". The limit `size - 1` keeps the index inside the
        // text when a single, too wide character is left.
        for (qsizetype i = std::min(entrano, resto.size() - 1); i > 0; --i) {
            if (resto.at(i) == QLatin1Char(' ') && !resto.left(i).trimmed().isEmpty()) {
                spazio = i;
                break;
            }
        }
        QString riga;
        if (spazio > 0) {
            riga = resto.left(spazio);
            resto = resto.mid(spazio);
            // The blanks at the break are dropped so that the next line starts with a word. Blanks
            // that open the whole segment are kept, as an indent.
            qsizetype inizio = 0;
            while (inizio < resto.size() && resto.at(inizio) == QLatin1Char(' '))
                ++inizio;
            resto = resto.mid(inizio);
        } else {
            riga = resto.left(entrano);
            resto = resto.mid(entrano);
        }
        // With several blanks in a row the break falls on the last one that fits, so those before
        // it are still at the end of the line and would shift centred or right-aligned text.
        while (riga.endsWith(QLatin1Char(' ')))
            riga.chop(1);
        righe << riga;
        // Nothing is left when the text ended in blanks after the break; going on would add an
        // empty line.
        if (resto.isEmpty())
            return;
    }
    righe << resto;
}

} // namespace

std::optional<double> MisuraInMm(const QString& misura)
{
    // The sign is accepted here, so "-5mm" gives -5: positions may be negative, while the margin
    // setters refuse it themselves.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*([+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+))\s*(mm|cm|in|pt|twips?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(misura);
    if (!m.hasMatch())
        return std::nullopt;
    QString numero = m.captured(1);
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valore = numero.toDouble(&ok);
    // The pattern sets no limit on the digits, so a number too large for a double is refused here.
    if (!ok)
        return std::nullopt;
    const QString unita = m.captured(2).toLower();
    if (unita == QLatin1String("mm"))
        return valore;
    if (unita == QLatin1String("cm"))
        return valore * 10.0;
    if (unita == QLatin1String("in"))
        return valore * kMmPerPollice;
    if (unita == QLatin1String("pt"))
        return valore * kMmPerPollice / 72.0;
    // Reached for "twip", "twips" and for no unit at all, where the second capture is empty.
    return valore * kMmPerPollice / 1440.0; // twips
}

std::optional<QColor> ColoreDaRgb(double valore)
{
    // Must come before llround, whose result is unspecified for NaN and infinity.
    if (!std::isfinite(valore))
        return std::nullopt;
    const long long intero = std::llround(valore);
    if (intero < 0 || intero > 0xFFFFFF)
        return std::nullopt;
    // Red is in the lowest byte: 255 is pure red, 65280 pure green and 16711680 pure blue.
    return QColor(static_cast<int>(intero & 0xFF), static_cast<int>((intero >> 8) & 0xFF),
                  static_cast<int>((intero >> 16) & 0xFF));
}

QFont CarattereStampa::font() const
{
    QFont f(nome);
    // Qt needs a point size above zero, so a size of zero or less is drawn and measured at 10
    // points.
    f.setPointSizeF(dimensione > 0 ? dimensione : 10.0);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setUnderline(sottolineato);
    f.setStyleStrategy(QFont::PreferNoShaping);
    // Hinting would fit the glyphs to the pixels of one device, and their widths would no longer
    // scale evenly from the measuring resolution to the others.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList PaginaStampa::righe() const
{
    // Table cells count too: their lines come out row by row, and within a row cell by cell, since
    // that is how tabella() adds them.
    QStringList testi;
    for (const ElementoStampa& e : elementi) {
        if (const auto* t = std::get_if<TestoStampa>(&e))
            testi << t->testo;
    }
    return testi;
}

double LarghezzaTestoMm(const QString& testo, const CarattereStampa& carattere)
{
    return PixelInMm(Metriche(carattere).horizontalAdvance(testo));
}

double AltezzaRigaMm(const CarattereStampa& carattere)
{
    // Line spacing includes the font's own leading, so lines stacked at this distance need no
    // extra gap.
    return PixelInMm(Metriche(carattere).lineSpacing());
}

QStringList DividiInRighe(const QString& testo, const CarattereStampa& carattere, double larghezza)
{
    QString uniforme = testo;
    // The pair goes first: "a\r\nb" must give two lines, and replacing the lone '\r' before it
    // would give three.
    uniforme.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    uniforme.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty parts are kept, so an empty text gives one empty line and a final line break adds one.
    const QStringList segmenti = uniforme.split(QLatin1Char('\n'));
    QStringList righe;
    for (const QString& segmento : segmenti) {
        // Without a usable width the text is split at its line breaks alone; wrapping would put
        // each character on its own line.
        if (larghezza <= 0)
            righe << segmento;
        else
            DividiSegmento(segmento, carattere, larghezza, righe);
    }
    return righe;
}

// --- TabellaStampa ---------------------------------------------------------

TabellaStampa::TabellaStampa(int righe, int colonne, const CarattereStampa& carattere)
    : righe_(std::max(righe, 0)), colonne_(std::max(colonne, 0)),
      larghezze_(static_cast<size_t>(colonne_), kLarghezzaColonnaIniziale),
      altezze_(static_cast<size_t>(righe_), -1.0),
      celle_(static_cast<size_t>(righe_) * static_cast<size_t>(colonne_))
{
    for (CellaStampa& c : celle_)
        c.carattere = carattere;
}

void TabellaStampa::impostaLarghezza(int colonna, double mm)
{
    // A column outside the table throws std::out_of_range, a negative one too because the cast
    // makes it huge. Negative widths become 0.
    larghezze_.at(static_cast<size_t>(colonna)) = std::max(mm, 0.0);
}

void TabellaStampa::impostaAltezza(int riga, double mm)
{
    // Negative values are stored as they are, since they mean a height taken from the content; 0
    // is a fixed height.
    altezze_.at(static_cast<size_t>(riga)) = mm;
}

CellaStampa& TabellaStampa::cella(int riga, int colonna)
{
    // Row and column are checked separately: in a table of 3 columns, (0, 3) would otherwise reach
    // cell (1, 0).
    if (riga < 0 || riga >= righe_ || colonna < 0 || colonna >= colonne_)
        throw std::out_of_range("cella fuori dalla tabella");
    return celle_[static_cast<size_t>(riga) * static_cast<size_t>(colonne_) + static_cast<size_t>(colonna)];
}

const CellaStampa& TabellaStampa::cella(int riga, int colonna) const
{
    // The other overload changes nothing itself, and its result is handed back as const.
    return const_cast<TabellaStampa*>(this)->cella(riga, colonna);
}

void TabellaStampa::perColonna(int colonna, const std::function<void(CellaStampa&)>& modifica)
{
    for (int r = 0; r < righe_; ++r)
        modifica(cella(r, colonna));
}

// --- DocumentoStampa -------------------------------------------------------

DocumentoStampa::DocumentoStampa()
{
    x_ = margine_sinistro_;
    y_ = margine_alto_;
}

bool DocumentoStampa::impostaMargineAlto(const QString& misura)
{
    const auto mm = MisuraInMm(misura);
    // Zero is a valid margin. The new top or left margin does not move the current position; the
    // position takes it up at the next page, and the left one also after a paragraph or table.
    if (!mm || *mm < 0)
        return false;
    margine_alto_ = *mm;
    return true;
}

bool DocumentoStampa::impostaMargineSinistro(const QString& misura)
{
    const auto mm = MisuraInMm(misura);
    if (!mm || *mm < 0)
        return false;
    margine_sinistro_ = *mm;
    return true;
}

bool DocumentoStampa::impostaMargineDestro(const QString& misura)
{
    const auto mm = MisuraInMm(misura);
    if (!mm || *mm < 0)
        return false;
    margine_destro_ = *mm;
    return true;
}

bool DocumentoStampa::impostaMargineBasso(const QString& misura)
{
    const auto mm = MisuraInMm(misura);
    // The bottom and right margins are read each time a limit is needed, so a change also affects
    // what is still to be written on the current page.
    if (!mm || *mm < 0)
        return false;
    margine_basso_ = *mm;
    return true;
}

void DocumentoStampa::impostaOrientamento(int orientamento)
{
    // Values other than 1 mean portrait.
    orientamento_ = orientamento == 1 ? 1 : 0;
}

QSizeF DocumentoStampa::dimensioneFoglio() const
{
    // A custom sheet is used with the width and height given; the orientation does not turn it.
    if (foglio_)
        return *foglio_;
    return orientamento_ == 1 ? QSizeF(kLatoLungo, kLatoCorto) : QSizeF(kLatoCorto, kLatoLungo);
}

void DocumentoStampa::iniziaDocumento()
{
    // Only the pages are discarded: margins, orientation, font, colour, alignment and callbacks
    // carry over from the previous document.
    pagine_.clear();
    in_corso_ = true;
    nuovaPaginaInterna();
}

bool DocumentoStampa::fineDocumento()
{
    // A document in which nothing was written still ends with one blank page.
    if (pagine_.empty())
        nuovaPaginaInterna();
    // Cleared before the notification, so that a listener asking inCorso() already sees the
    // document as ended.
    in_corso_ = false;
    notifica();
    if (anteprima_)
        return true;
    if (stampa_alla_fine_)
        return stampa_alla_fine_(*this);
    // A cancelled print returns false, just as a failed one does.
    return Stampa_documento(*this) == EsitoStampa::Stampato;
}

void DocumentoStampa::impostaDimensione(double punti)
{
    // An unusable size is ignored and the previous one stays in force.
    if (punti > 0 && std::isfinite(punti))
        carattere_.dimensione = punti;
}

void DocumentoStampa::impostaPosizione(double x, double y)
{
    x_ = x;
    y_ = y;
}

bool DocumentoStampa::impostaPosizioneX(const QString& misura)
{
    const auto mm = MisuraInMm(misura);
    if (!mm)
        return false;
    x_ = *mm;
    return true;
}

bool DocumentoStampa::impostaPosizioneY(const QString& misura)
{
    const auto mm = MisuraInMm(misura);
    if (!mm)
        return false;
    y_ = *mm;
    return true;
}

double DocumentoStampa::altezzaRiga() const
{
    return AltezzaRigaMm(carattere_);
}

PaginaStampa& DocumentoStampa::paginaCorrente()
{
    // Opening a page moves the position to the margins, so writing methods call this before
    // reading `x_` and `y_`. The reference returned is no longer valid once another page is added,
    // since the vector may move its pages.
    if (pagine_.empty()) {
        in_corso_ = true;
        nuovaPaginaInterna();
    }
    return pagine_.back();
}

void DocumentoStampa::nuovaPaginaInterna()
{
    PaginaStampa pagina;
    // Each page keeps the size it was started with, so a later change of sheet or orientation
    // leaves it as it is.
    pagina.dimensione = dimensioneFoglio();
    pagine_.push_back(std::move(pagina));
    x_ = margine_sinistro_;
    y_ = margine_alto_;
    notifica();
}

void DocumentoStampa::nuovaPagina()
{
    // On an empty document this opens the first page, and the next line the second: the page being
    // ended exists even if blank.
    paginaCorrente();
    nuovaPaginaInterna();
}

double DocumentoStampa::limiteBasso() const
{
    return dimensioneFoglio().height() - margine_basso_;
}

double DocumentoStampa::limiteDestro() const
{
    return dimensioneFoglio().width() - margine_destro_;
}

void DocumentoStampa::notifica()
{
    if (notifica_)
        notifica_();
}

double DocumentoStampa::inizioParagrafo() const
{
    // On an A4 portrait sheet with 10 mm margins the right limit is 200 mm: a position of 200 or
    // more starts the paragraph at 10, one of 150 leaves it 50 mm.
    return limiteDestro() - x_ <= kTolleranzaMm ? margine_sinistro_ : x_;
}

int DocumentoStampa::righeParagrafo(const QString& testo) const
{
    // Start, width and splitting must stay the same as in paragrafo(), or the count would differ
    // from the lines really written.
    const double larghezza = std::max(limiteDestro() - inizioParagrafo(), 0.0);
    return static_cast<int>(DividiInRighe(testo, carattere_, larghezza).size());
}

int DocumentoStampa::righeFoglio() const
{
    const double altezza = altezzaRiga();
    if (altezza <= 0)
        return 1;
    // A4 portrait with 10 mm margins leaves 277 mm; lines of 4 mm give 69.25, so 69. The tolerance
    // keeps a line that would be lost when an exact multiple comes out slightly low.
    return std::max(1, static_cast<int>((limiteBasso() - margine_alto_ + kTolleranzaMm) / altezza));
}

void DocumentoStampa::paragrafo(const QString& testo)
{
    paginaCorrente();
    const double altezza = altezzaRiga();
    // Fixed for the whole paragraph: wrapped lines, including those that go on to a new page, keep
    // the starting column although a new page resets `x_`.
    const double x0 = inizioParagrafo();
    const double larghezza = std::max(limiteDestro() - x0, 0.0);
    const QStringList righe = DividiInRighe(testo, carattere_, larghezza);
    for (const QString& riga : righe) {
        // A page with nothing on it takes the line even if it does not fit; otherwise a line
        // higher than the page would leave a blank page before it.
        if (y_ + altezza > limiteBasso() + kTolleranzaMm && !pagine_.back().elementi.empty())
            nuovaPaginaInterna();
        TestoStampa t;
        // The box spans the full line width, not the text's, because the alignment is applied
        // inside it when the page is drawn.
        t.riquadro = QRectF(x0, y_, larghezza, altezza);
        t.testo = riga;
        t.carattere = carattere_;
        t.colore = colore_;
        t.allineamento = allineamento_;
        pagine_.back().elementi.emplace_back(std::move(t));
        y_ += altezza;
    }
    x_ = margine_sinistro_;
}

void DocumentoStampa::testoRtf(const QString& rtf)
{
    // The first paragraph starts at the current position, the following ones at the left margin,
    // where the previous one left it.
    for (const QString& p : ParagrafiRtf(rtf))
        paragrafo(p);
}

void DocumentoStampa::immagine(const QImage& immagine, double x, double y, double percentuale)
{
    if (immagine.isNull())
        return;
    const QSizeF naturale = DimensioneNaturale(immagine);
    const double fattore = percentuale / 100.0;
    // `this->` is needed because the parameter hides the method of the same name.
    this->immagine(immagine, QRectF(QPointF(x, y), naturale * fattore));
}

void DocumentoStampa::immagine(const QImage& immagine, const QRectF& riquadro)
{
    // Checked before paginaCorrente(), so an empty picture does not open a document either.
    if (immagine.isNull())
        return;
    paginaCorrente().elementi.emplace_back(ImmagineStampa{riquadro, immagine});
}

void DocumentoStampa::linea(const QLineF& linea, const QColor& colore, double spessore)
{
    paginaCorrente().elementi.emplace_back(LineaStampa{linea, colore, spessore});
}

void DocumentoStampa::riempimento(const QRectF& riquadro, const QColor& colore)
{
    paginaCorrente().elementi.emplace_back(RiempimentoStampa{riquadro, colore});
}

void DocumentoStampa::testo(double x, double y, const QString& testo)
{
    // The alignment set for paragraphs is not applied, and the text is neither wrapped nor moved
    // to a new page: it stays one element at the point given.
    TestoStampa t;
    t.riquadro = QRectF(x, y, LarghezzaTestoMm(testo, carattere_), altezzaRiga());
    t.testo = testo;
    t.carattere = carattere_;
    t.colore = colore_;
    paginaCorrente().elementi.emplace_back(std::move(t));
}

void DocumentoStampa::tabella(const TabellaStampa& tabella)
{
    // Needed before `y_` and the index of the last page are read below.
    paginaCorrente();
    const int nr = tabella.righe();
    const int nc = tabella.colonne();
    if (nr == 0 || nc == 0)
        return;
    const double x0 = margine_sinistro_ + tabella.rientro;
    // Left edge of each column, plus the right edge of the last: two columns of 20 mm starting at
    // 10 give 10, 30, 50. Nothing is reduced to the right margin.
    std::vector<double> xs(static_cast<size_t>(nc) + 1, x0);
    for (int c = 0; c < nc; ++c)
        xs[static_cast<size_t>(c) + 1] = xs[static_cast<size_t>(c)] + tabella.larghezza(c);
    const double larghezza_tabella = xs.back() - x0;

    // The lines of text of each cell and the height of each row.
    std::vector<QStringList> testi(static_cast<size_t>(nr) * static_cast<size_t>(nc));
    std::vector<double> altezze(static_cast<size_t>(nr), 0.0);
    for (int r = 0; r < nr; ++r) {
        double contenuto = 0.0;
        for (int c = 0; c < nc; ++c) {
            const CellaStampa& cella = tabella.cella(r, c);
            // A 20 mm column leaves 19 mm for the content. This width must match that of `interno`
            // below, or the lines would be wrapped for a different space.
            const double interna = std::max(tabella.larghezza(c) - 2 * kMargineCellaOrizzontale, 0.0);
            QStringList& righe = testi[static_cast<size_t>(r) * static_cast<size_t>(nc) + static_cast<size_t>(c)];
            if (!cella.testo.isEmpty())
                righe = DividiInRighe(cella.testo, cella.carattere, interna);
            // An empty cell still counts as one line of its font, so a row without content keeps a
            // visible height.
            double altezza_cella = std::max<qsizetype>(righe.size(), 1) * AltezzaRigaMm(cella.carattere);
            if (!cella.immagine.isNull()) {
                const QSizeF naturale = DimensioneNaturale(cella.immagine);
                const double scala = naturale.width() > interna && naturale.width() > 0
                                         ? interna / naturale.width() : 1.0;
                altezza_cella = std::max(altezza_cella, naturale.height() * scala);
            }
            contenuto = std::max(contenuto, altezza_cella);
        }
        // A height set by the caller wins even when the content is higher.
        altezze[static_cast<size_t>(r)] =
            tabella.altezza(r) >= 0 ? tabella.altezza(r) : contenuto + 2 * kMargineCellaVerticale;
    }

    // Rows are placed one under the other; a row that does not fit goes to
    // a new page, and the table's borders are drawn for each page's part.
    struct Parte {
        // An index rather than a reference, because pages added later may move the vector's
        // contents.
        size_t pagina;
        int prima;
        int ultima; // excluded
        // One more entry than the rows of the part: rows of 5 mm starting at 10 give 10, 15, 20
        // for two rows.
        std::vector<double> ys; // top of each row of the part, then its bottom
    };
    std::vector<Parte> parti;
    parti.push_back({pagine_.size() - 1, 0, 0, {y_}});
    for (int r = 0; r < nr; ++r) {
        const double h = altezze[static_cast<size_t>(r)];
        Parte* parte = &parti.back();
        // As in paragrafo(), a row higher than a whole page is placed on an unused page instead of
        // moving on again.
        const bool pagina_usata = !pagine_.back().elementi.empty();
        if (y_ + h > limiteBasso() + kTolleranzaMm && pagina_usata) {
            nuovaPaginaInterna();
            parti.push_back({pagine_.size() - 1, r, r, {y_}});
            // The push may have moved the parts in memory, so the pointer is taken again.
            parte = &parti.back();
        }
        PaginaStampa& pagina = pagine_.back();
        const double top = y_;
        for (int c = 0; c < nc; ++c) {
            const CellaStampa& cella = tabella.cella(r, c);
            const QRectF rett(xs[static_cast<size_t>(c)], top, tabella.larghezza(c), h);
            const QRectF interno = rett.adjusted(kMargineCellaOrizzontale, kMargineCellaVerticale,
                                                 -kMargineCellaOrizzontale, -kMargineCellaVerticale);
            // The order of the elements is the drawing order: background first, then picture, then
            // text, so that none hides the one after it.
            if (cella.colore_sfondo.isValid())
                pagina.elementi.emplace_back(RiempimentoStampa{rett, cella.colore_sfondo});
            if (!cella.immagine.isNull() && interno.width() > 0 && interno.height() > 0) {
                const QSizeF naturale = DimensioneNaturale(cella.immagine);
                double scala = 1.0;
                // One scale for both sides keeps the proportions, and pictures are not enlarged. A
                // 38 x 60 mm picture in a 19 x 20 mm space gets 0.5 for the width, is still 30 mm
                // high, and so ends at 20 / 60, about 12.7 x 20 mm.
                if (naturale.width() > interno.width())
                    scala = interno.width() / naturale.width();
                if (naturale.height() * scala > interno.height())
                    scala = interno.height() / naturale.height();
                const QSizeF dim = naturale * scala;
                double xi = interno.left();
                if (cella.allineamento_immagine == AllineamentoStampa::Centro)
                    xi = interno.left() + (interno.width() - dim.width()) / 2;
                else if (cella.allineamento_immagine == AllineamentoStampa::Destra)
                    xi = interno.right() - dim.width();
                const double yi = interno.top() + (interno.height() - dim.height()) / 2;
                pagina.elementi.emplace_back(ImmagineStampa{QRectF(QPointF(xi, yi), dim), cella.immagine});
            }
            const QStringList& righe =
                testi[static_cast<size_t>(r) * static_cast<size_t>(nc) + static_cast<size_t>(c)];
            if (!righe.isEmpty()) {
                const double hr = AltezzaRigaMm(cella.carattere);
                // The lines are centred vertically as a block: two lines of 4 mm in 9.4 mm start
                // 0.7 mm down. In a fixed row that is too low the difference is negative, and the
                // text sticks out equally above and below.
                double yt = interno.top() + (interno.height() - hr * righe.size()) / 2;
                for (const QString& riga : righe) {
                    TestoStampa t;
                    t.riquadro = QRectF(interno.left(), yt, interno.width(), hr);
                    t.testo = riga;
                    t.carattere = cella.carattere;
                    t.colore = cella.colore_testo;
                    t.allineamento = cella.allineamento;
                    pagina.elementi.emplace_back(std::move(t));
                    yt += hr;
                }
            }
        }
        y_ = top + h;
        parte->ultima = r + 1;
        parte->ys.push_back(y_);
    }

    // Borders, drawn over the cells.
    if (tabella.bordi != BordiTabella::Nessuno) {
        const double x1 = x0 + larghezza_tabella;
        // Each page's part is bordered as a table of its own, so a frame is closed at the foot of
        // one page and opened again on the next.
        for (const Parte& parte : parti) {
            // Happens when the first row already went to a new page: the initial part has no rows
            // and its single `ys` entry would give lines of no height.
            if (parte.ultima == parte.prima)
                continue;
            auto& elementi = pagine_[parte.pagina].elementi;
            const double alto = parte.ys.front();
            const double basso = parte.ys.back();
            auto traccia = [&](double ax, double ay, double bx, double by) {
                elementi.emplace_back(LineaStampa{QLineF(ax, ay, bx, by), tabella.colore_bordo,
                                                  tabella.spessore_bordo});
            };
            const BordiTabella b = tabella.bordi;
            const bool cornice = b == BordiTabella::Tutti || b == BordiTabella::Cornice ||
                                 b == BordiTabella::CorniceRighe || b == BordiTabella::CorniceColonne;
            if (cornice || b == BordiTabella::InAlto || b == BordiTabella::InAltoBasso)
                traccia(x0, alto, x1, alto);
            if (cornice || b == BordiTabella::InBasso || b == BordiTabella::InAltoBasso)
                traccia(x0, basso, x1, basso);
            if (cornice) {
                traccia(x0, alto, x0, basso);
                traccia(x1, alto, x1, basso);
            }
            if (b == BordiTabella::Tutti || b == BordiTabella::CorniceRighe) {
                // The first and last entries are the frame, drawn above; three rows have four
                // entries, and the lines fall at 1 and 2.
                for (size_t i = 1; i + 1 < parte.ys.size(); ++i)
                    traccia(x0, parte.ys[i], x1, parte.ys[i]);
            }
            if (b == BordiTabella::Tutti || b == BordiTabella::CorniceColonne) {
                for (size_t c = 1; c + 1 < xs.size(); ++c)
                    traccia(xs[c], alto, xs[c], basso);
            }
        }
    }
    // `y_` already stands at the bottom of the last row, so what is written next follows the
    // table.
    x_ = margine_sinistro_;
}

} // namespace zp
