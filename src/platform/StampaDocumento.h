// Print layer: the print document. A document is built in memory as a list
// of pages, each a list of the things drawn on it (texts, pictures, lines
// and filled boxes) at positions in millimetres from the top-left corner of
// the sheet. The same pages are then shown by the preview, sent to a
// printer or written as PDF (StampaDisegno.h), and they can be read back
// (the lines of a page, the number of pages) without drawing anything.
//
// Writing follows the usual model of a print surface: a current position,
// margins, a current font; a paragraph is written at the current position
// and moves it down by one line, back to the left margin; a paragraph that
// no longer fits above the bottom margin starts a new page by itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace zp {

// A measure written as text: a number (decimal point or comma) followed by
// its unit, "mm", "cm", "in", "pt" or "twip"/"twips"; a number without unit
// is in twips (1440 to the inch), the unit of the print surface. Blanks
// around number and unit are allowed. No value for any other text.
// "15mm" -> 15; "02.4cm" -> 24; "5" -> 5 twips = 0.0882 mm.
std::optional<double> MisuraInMm(const QString& misura);

// A colour stored as red + 256 x green + 65536 x blue, rounded to a whole
// number; no value outside 0 to 16777215.
std::optional<QColor> ColoreDaRgb(double valore);

enum class AllineamentoStampa { Sinistra, Centro, Destra };

// The font of a text: a family name as the user knows it ("Courier New",
// "ARIAL"; the font system serves them with the fonts that have their
// metrics) and a size in points.
struct CarattereStampa {
    QString nome = QStringLiteral("Courier New");
    double dimensione = 10.0;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;

    // The font at its size in points. Text is drawn without shaping, so
    // that no ligature or substitution changes the characters written: a
    // PDF gives back exactly the text of each line.
    QFont font() const;
    bool operator==(const CarattereStampa&) const = default;
};

// Things drawn on a page; all measures in millimetres.
struct TestoStampa {
    QRectF riquadro;     // the text is aligned inside it, never clipped
    QString testo;       // one line of text
    CarattereStampa carattere;
    QColor colore = Qt::black;
    AllineamentoStampa allineamento = AllineamentoStampa::Sinistra;
};
struct ImmagineStampa {
    QRectF riquadro;     // the picture is stretched to it
    QImage immagine;
};
struct LineaStampa {
    QLineF linea;
    QColor colore = Qt::black;
    double spessore = 0.0; // 0: the thinnest line the device draws
};
struct RiempimentoStampa {
    QRectF riquadro;
    QColor colore;
};
using ElementoStampa = std::variant<RiempimentoStampa, ImmagineStampa, LineaStampa, TestoStampa>;

struct PaginaStampa {
    QSizeF dimensione;   // the sheet, mm (A4: 210 x 297, or 297 x 210 landscape)
    std::vector<ElementoStampa> elementi; // in drawing order

    // The texts of the page in the order they were written, one per line
    // drawn (a paragraph wider than the page gives one entry per line).
    QStringList righe() const;
};

// A table placed on the page by DocumentoStampa::Tabella.
enum class BordiTabella {
    Nessuno,
    Tutti,          // every side of every cell
    Cornice,        // the outer frame only
    CorniceRighe,   // the outer frame and the lines between rows
    CorniceColonne, // the outer frame and the lines between columns
    InAlto,         // the top side of the table
    InBasso,        // the bottom side
    InAltoBasso,    // top and bottom
};

struct CellaStampa {
    QString testo;       // may hold line breaks; wrapped at the column's width
    CarattereStampa carattere;
    QColor colore_testo = Qt::black;
    QColor colore_sfondo; // invalid: no background
    AllineamentoStampa allineamento = AllineamentoStampa::Sinistra;
    QImage immagine;     // drawn at its natural size, reduced to fit the cell
    AllineamentoStampa allineamento_immagine = AllineamentoStampa::Sinistra;
};

class TabellaStampa {
public:
    // A table of `righe` rows and `colonne` columns whose cells start in the
    // given font; columns 20 mm wide, rows as high as their content.
    TabellaStampa(int righe, int colonne, const CarattereStampa& carattere = {});

    int righe() const { return righe_; }
    int colonne() const { return colonne_; }

    // Distance of the table from the left margin, mm.
    double rientro = 0.0;
    BordiTabella bordi = BordiTabella::Nessuno;
    QColor colore_bordo = Qt::black;
    double spessore_bordo = 0.0; // mm; 0 the thinnest line

    // Column c (0-based) width in mm; row r height in mm, or a negative
    // value for a row as high as its content.
    void impostaLarghezza(int colonna, double mm);
    void impostaAltezza(int riga, double mm);
    double larghezza(int colonna) const { return larghezze_.at(colonna); }
    double altezza(int riga) const { return altezze_.at(riga); }

    CellaStampa& cella(int riga, int colonna);
    const CellaStampa& cella(int riga, int colonna) const;
    // Applies a change to every cell of a column.
    void perColonna(int colonna, const std::function<void(CellaStampa&)>& modifica);

private:
    int righe_;
    int colonne_;
    std::vector<double> larghezze_;
    std::vector<double> altezze_;
    std::vector<CellaStampa> celle_;
};

class DocumentoStampa {
public:
    // A4 portrait, margins 10 mm, no preview, an empty document.
    DocumentoStampa();

    // Page setup. Each margin setter takes a measure text (MisuraInMm) and
    // returns false, leaving the margin as it was, for any other text.
    bool impostaMargineAlto(const QString& misura);
    bool impostaMargineSinistro(const QString& misura);
    bool impostaMargineDestro(const QString& misura);
    bool impostaMargineBasso(const QString& misura);
    double margineAlto() const { return margine_alto_; }
    double margineSinistro() const { return margine_sinistro_; }
    double margineDestro() const { return margine_destro_; }
    double margineBasso() const { return margine_basso_; }

    // 0 portrait, 1 landscape; applies to the pages started after it.
    void impostaOrientamento(int orientamento);
    int orientamento() const { return orientamento_; }
    QSizeF dimensioneFoglio() const;
    // A sheet of its own size, mm (a continuous form), in place of A4 in the
    // orientation set; no value goes back to A4. Applies to the pages
    // started after it.
    void impostaFoglio(std::optional<QSizeF> dimensione) { foglio_ = dimensione; }

    // true: the finished document stays here for the preview; false: ending
    // the document prints it (see impostaStampaAllaFine).
    void impostaAnteprima(bool anteprima) { anteprima_ = anteprima; }
    bool anteprima() const { return anteprima_; }

    // Starts a new, empty document of one page, at the top-left margins.
    void iniziaDocumento();
    // Ends it. Without preview the document is printed; the result of that
    // print is returned (true with preview).
    bool fineDocumento();
    // How a document without preview is printed when it ends: by default on
    // the print layer's default printer (Stampa_documento).
    void impostaStampaAllaFine(std::function<bool(const DocumentoStampa&)> stampa)
    {
        stampa_alla_fine_ = std::move(stampa);
    }
    bool inCorso() const { return in_corso_; }

    // The current font, colour and paragraph alignment.
    void impostaCarattere(const QString& nome) { carattere_.nome = nome; }
    void impostaDimensione(double punti);
    void impostaGrassetto(bool attivo) { carattere_.grassetto = attivo; }
    void impostaCorsivo(bool attivo) { carattere_.corsivo = attivo; }
    void impostaSottolineato(bool attivo) { carattere_.sottolineato = attivo; }
    void impostaColoreTesto(const QColor& colore) { colore_ = colore; }
    void impostaAllineamento(AllineamentoStampa a) { allineamento_ = a; }
    const CarattereStampa& carattere() const { return carattere_; }
    void impostaCarattere(const CarattereStampa& c) { carattere_ = c; }

    // The current position, mm from the sheet's left and top edges, or as a
    // measure text (false and unchanged for a text that is not a measure).
    void impostaPosizione(double x, double y);
    bool impostaPosizioneX(const QString& misura);
    bool impostaPosizioneY(const QString& misura);
    double posizioneX() const { return x_; }
    double posizioneY() const { return y_; }

    // Height of one line of the current font, mm.
    double altezzaRiga() const;

    // Writes a paragraph at the current position: from there to the right
    // margin, wrapped at blanks when it is wider (a word wider than the line
    // is broken), aligned as set. The position then moves below it, back to
    // the left margin. An empty text is a blank line. A line that no longer
    // fits above the bottom margin goes to a new page.
    void paragrafo(const QString& testo);
    // The number of lines the paragraph would take, written now: 1 for a
    // text that fits (an empty one included), more when it wraps.
    int righeParagrafo(const QString& testo) const;
    // The lines of the current font a page holds between its top and bottom
    // margins (at least 1).
    int righeFoglio() const;

    // Writes the paragraphs of a rich-text (RTF) string, as plain text in the
    // current font (ParagrafiRtf).
    void testoRtf(const QString& rtf);

    // Ends the current page; the position goes back to the top-left margins.
    void nuovaPagina();

    // Draws a picture with its top-left corner at (x, y) mm, at `percentuale`
    // of its natural size (its size at its own dots per inch, 96 when the
    // picture gives none). The current position does not move.
    void immagine(const QImage& immagine, double x, double y, double percentuale = 100.0);
    // Draws a picture stretched to a rectangle, mm.
    void immagine(const QImage& immagine, const QRectF& riquadro);
    // Draws a line and a filled rectangle, mm.
    void linea(const QLineF& linea, const QColor& colore = Qt::black, double spessore = 0.0);
    void riempimento(const QRectF& riquadro, const QColor& colore);
    // Writes a text at (x, y) mm, its top at y, in the current font and
    // colour, without moving the current position.
    void testo(double x, double y, const QString& testo);

    // Places a table at the current vertical position, at the left margin
    // plus its indent; the position moves below it, back to the left
    // margin. Rows that do not fit above the bottom margin continue on a
    // new page.
    void tabella(const TabellaStampa& tabella);

    // The pages of the document.
    const std::vector<PaginaStampa>& pagine() const { return pagine_; }
    int numeroPagine() const { return static_cast<int>(pagine_.size()); }

    // Called whenever the number of pages changes and when the document
    // ends (the preview shows the page count while the document grows).
    void impostaNotifica(std::function<void()> notifica) { notifica_ = std::move(notifica); }

private:
    PaginaStampa& paginaCorrente();
    void nuovaPaginaInterna();
    double limiteBasso() const;
    double limiteDestro() const;
    // Where a paragraph written now starts: the current position, or the
    // left margin when no room is left on its line.
    double inizioParagrafo() const;
    void notifica();

    double margine_alto_ = 10.0;
    double margine_sinistro_ = 10.0;
    double margine_destro_ = 10.0;
    double margine_basso_ = 10.0;
    int orientamento_ = 0;
    std::optional<QSizeF> foglio_;
    bool anteprima_ = false;
    bool in_corso_ = false;
    CarattereStampa carattere_;
    QColor colore_ = Qt::black;
    AllineamentoStampa allineamento_ = AllineamentoStampa::Sinistra;
    double x_ = 10.0;
    double y_ = 10.0;
    std::vector<PaginaStampa> pagine_;
    std::function<void()> notifica_;
    std::function<bool(const DocumentoStampa&)> stampa_alla_fine_;
};

// Layout measures of texts in a font, in millimetres, the same on every
// device (taken at 1200 dots per inch, without hinting).
double LarghezzaTestoMm(const QString& testo, const CarattereStampa& carattere);
double AltezzaRigaMm(const CarattereStampa& carattere);
// Splits a text into the lines that fit a width: at line breaks, then at
// blanks, a word wider than the width being broken where it must.
QStringList DividiInRighe(const QString& testo, const CarattereStampa& carattere, double larghezza);

} // namespace zp
