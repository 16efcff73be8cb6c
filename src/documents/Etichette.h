// Address labels: the layout of a sheet of labels (sheet height, grid,
// label size, margins, font, text alignment, five free lines), its ".eti"
// file of 20 lines, the label texts (free text, persons, suppliers), and
// the laying of labels on sheets through a label print surface, which
// records the sheets so they can be printed on a printer and shown in the
// preview.
//
// Millimetres become twips at 56.7 twips per millimetre, inches at 1440.
#pragma once

#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace zp {

constexpr double kTwipsPerMm = 56.7;

struct CarattereEtichette {
    QString nome = QStringLiteral("Courier New");
    double dimensione = 10.0;
    bool grassetto = false;
    bool corsivo = false;
    bool barrato = false;
    bool sottolineato = false;

    QFont font() const; // at its size in points
    bool operator==(const CarattereEtichette&) const = default;
};

struct LayoutEtichette {
    int tipo_foglio = 1;            // 1 A4, 2 11 inches, 3 12 inches, 4 custom height
    double altezza_foglio_mm = 0;   // the custom height
    int colonne = 0;
    int righe = 0;
    double larghezza_mm = 0;
    double altezza_mm = 0;
    double margine_sn_mm = 0;
    double margine_alto_mm = 0;
    CarattereEtichette carattere;
    int allineamento = 6;           // index of Voci_allineamento()
    std::array<QString, 5> righe_libere;

    bool operator==(const LayoutEtichette&) const = default;
};

// The nine alignments in list order: "in alto a sinistra" ... "centrato a destra".
const QStringList& Voci_allineamento();
// The Qt flags of an alignment code (0 to 8; others as 0).
int Allineamento_qt(int codice);

// Millimetres in twips at 56.7, kept to four decimals.
double Twips_da_mm(double mm);
// The sheet height given to the print surface, twips: 16839.9, 15840,
// 17280 or the custom height.
double Altezza_foglio_twips(const LayoutEtichette& layout);
// The paper size code: 256 (user-defined) for the custom height, else 0.
int Codice_carta(const LayoutEtichette& layout);

// What the font label shows: the name, a blank and the size as a plain
// number with a blank before it ("Courier New  10").
QString Descrizione_carattere(const CarattereEtichette& carattere);

// ---- ".eti" files ---------------------------------------------------------------------

// The 20 lines, each ended by CR LF, in code page 1252.
QByteArray Testo_eti(const LayoutEtichette& layout);
// Applies the lines in order to the layout; false at the first line that
// is missing or holds a value that cannot be converted, or that its field
// could not hold (the lines before it stay applied). A first line naming no
// sheet kind leaves the kind as it was; a custom height the field could
// not hold is none; a free line is cut to the field's length.
bool Applica_eti(const QByteArray& testo, LayoutEtichette& layout);
// Writes the file all or nothing; false with the system's description.
bool Salva_eti(const QString& percorso, const LayoutEtichette& layout, QString* errore);
// Reads the file into the layout (see Applica_eti); false when it cannot be
// opened, is far larger than a layout (64 KB), or a line fails.
bool Apri_eti(const QString& percorso, LayoutEtichette& layout);

// What the layout's fields take, and so what a layout file may bring: up
// to 999 columns and rows, measures from 0 to 999,99 mm (never negative),
// a font of at most 1638 points; a larger or negative value in a file is
// one that cannot be converted.
constexpr int kMassimoColonneRighe = 999;
constexpr double kMassimaMisuraMm = 999.99;
constexpr double kMassimaDimensioneCarattere = 1638;
// The longest free line of a label, as the fields take it: twice a name's
// field, more than any label shows at a size that can be read; it bounds
// the text a print of the most labels draws.
constexpr int kLunghezzaRigaLibera = 60;
// The width of the sheet in the preview (the printer's is known only when
// printing).
constexpr double kLarghezzaFoglioAnteprimaMm = 210.0;

// The fields of the layout a refusal before printing points to.
enum class CampoEtichette { Nessuno, AltezzaFoglio, Colonne, Righe, Larghezza, Altezza, MargineSinistro, MargineAlto };

// The checks before printing: false when nothing may be printed. A number
// of labels of 0 stops silently; a custom sheet without height, no columns,
// no rows each give a beep and their message. `campo` receives the field
// the message is about.
bool Verifica_stampa_etichette(const LayoutEtichette& layout, int numero, CampoEtichette* campo = nullptr);

// The labels of a row (or of a column) of the grid that start on the sheet,
// from the `prima` to the `ultima` (from 1); a label that starts on the
// sheet and ends past its edge is cut there, one that starts past the edge
// would be lost. Labels of no width (height) all stand at the margin.
struct FilaEtichette {
    qint64 prima = 1;
    qint64 ultima = 0;
    qint64 quante() const { return ultima >= prima ? ultima - prima + 1 : 0; }
};
// The columns that start within a sheet `larghezza_foglio_mm` wide.
FilaEtichette Colonne_nel_foglio(const LayoutEtichette& layout, double larghezza_foglio_mm);
// The rows that start within the layout's sheet.
FilaEtichette Righe_nel_foglio(const LayoutEtichette& layout);

// The checks of the labels' size and of what the sheet's height holds,
// after those of Verifica_stampa_etichette: a label without width or
// height, a top margin past the sheet, rows past its bottom edge each give
// a beep and their message naming the field. False when nothing may be
// printed.
bool Verifica_misure_etichette(const LayoutEtichette& layout, CampoEtichette* campo = nullptr);
// The same for the sheet's width, the printer's: a left margin past the
// sheet, columns past its right edge.
bool Verifica_larghezza_etichette(const LayoutEtichette& layout, double larghezza_foglio_mm,
                                  CampoEtichette* campo = nullptr);

// At most this many labels in one print, from any source: every label is
// laid in memory before the sheets go to the printer.
constexpr qint64 kMassimoEtichette = 20000;

// The check of the labels a print would lay (ticked lines times the number
// per name, or the total of the free text): above the most, a message and
// false.
bool Verifica_totale_etichette(qint64 totale);

// ---- Label texts -------------------------------------------------------------------------

// Lines of a label are joined by a carriage return alone.
QString Etichetta_libera(const LayoutEtichette& layout);
QString Etichetta_indirizzo(const std::string& nominativo, const std::string& indirizzo, const std::string& cap,
                            const std::string& citta, const std::string& provincia);
// `copie` labels for every code that "pp" holds, in order; a person no
// longer there is reported (read of "nominativi" at 7801) and gets none.
QStringList Etichette_nominativi(const QStringList& codici, int copie);
// The same from the suppliers "ff"; a supplier no longer there gets none,
// silently.
QStringList Etichette_fornitori(const QStringList& codici, int copie);

// A line of the suppliers list: name (31), address (31), town (50), each
// padded and never cut, then the code.
QString Riga_fornitore(const DatiFornitore& fornitore, const QString& codice);
// Every supplier of the period in name order.
QStringList Elenco_fornitori();

// ---- The label print surface -----------------------------------------------------------

class SuperficieEtichette {
public:
    virtual ~SuperficieEtichette() = default;
    virtual void Carattere(const CarattereEtichette& carattere) = 0;
    // Paper size code (256: user-defined, 0: not set) and height, twips.
    virtual void Carta(int codice) = 0;
    virtual void AltezzaCarta(double twips) = 0;
    virtual void Margini(double sinistro, double destro, double alto, double basso) = 0; // twips
    virtual void InizioDocumento() = 0;
    virtual void NuovaPagina() = 0;
    virtual void FineDocumento() = 0;
    virtual void InizioTabella() = 0;
    virtual void ImpostaTabella(int righe, int colonne, double larghezza_colonna, double altezza_riga,
                                int allineamento) = 0; // twips
    virtual void Cella(int riga, int colonna, const QString& testo) = 0; // from 1
    virtual void FineTabella() = 0;
};

// One sheet as laid: the table's settings and its cells.
struct FoglioEtichette {
    int righe = 0;
    int colonne = 0;
    double larghezza_colonna = 0; // twips
    double altezza_riga = 0;      // twips
    int allineamento = 0;
    std::map<std::pair<int, int>, QString> celle; // (row, column) from 1
};

// The surface that keeps what is laid on it: the settings, the sheets and
// the list of calls in order; the sheets are then printed or drawn.
class FogliEtichette : public SuperficieEtichette {
public:
    void Carattere(const CarattereEtichette& carattere) override;
    void Carta(int codice) override;
    void AltezzaCarta(double twips) override;
    void Margini(double sinistro, double destro, double alto, double basso) override;
    void InizioDocumento() override;
    void NuovaPagina() override;
    void FineDocumento() override;
    void InizioTabella() override;
    void ImpostaTabella(int righe, int colonne, double larghezza_colonna, double altezza_riga,
                        int allineamento) override;
    void Cella(int riga, int colonna, const QString& testo) override;
    void FineTabella() override;

    CarattereEtichette carattere;
    int codice_carta = 0;
    double altezza_carta = 0;              // twips
    double margine_sinistro = 0, margine_destro = 0, margine_alto = 0, margine_basso = 0;
    std::vector<FoglioEtichette> fogli;    // one per page
    QStringList chiamate;                  // the calls, in order
    int etichette() const;                 // cells written

    // Draws a page with `pixel_per_mm` device pixels to the millimetre,
    // the sheet `larghezza_mm` wide. Each label's lines are broken within
    // the label's width and nothing is drawn outside the label.
    void Disegna(QPainter& painter, int pagina, double pixel_per_mm, double larghezza_mm) const;
    // The page as a picture (the preview), on white.
    QImage Immagine(int pagina, double dpi, double larghezza_mm = 210.0) const;
    // Draws every page on a paged device (the PDF of a print job), on
    // sheets `larghezza_mm` wide (the printer's) and as high as the layout
    // says, `copie` times, the copies one after the other. False when the
    // device cannot be used.
    bool Stampa(QPagedPaintDevice& dispositivo, double larghezza_mm, int copie = 1) const;
};

// Lays the labels on sheets, row by row and left to right, a new sheet
// after colonne x righe labels; no empty sheet after a full last one. Each
// label is laid once, so the work follows the labels whatever the grid; a
// label's width or height below none is none.
void Disponi_etichette(SuperficieEtichette& superficie, const LayoutEtichette& layout, const QStringList& testi);
// The preview: one sheet whose every cell holds the free-text label; only
// the cells that start on a sheet `larghezza_foglio_mm` wide and as high
// as the layout says are laid (those past its edges could not be seen),
// row by row, and never more than the labels a print lays at most.
void Anteprima_etichette(SuperficieEtichette& superficie, const LayoutEtichette& layout,
                         double larghezza_foglio_mm = kLarghezzaFoglioAnteprimaMm);

// What the user chose in the printer dialog of the labels.
struct SceltaStampanteEtichette {
    QString stampante;
    int copie = 1;
};
// The printer dialog of the labels (printer and copies): true when the user
// confirmed. Tests install a function answering instead (nullptr: the real
// dialog).
bool Chiedi_stampante_etichette(SceltaStampanteEtichette& scelta);
void Imposta_dialogo_stampante_etichette(std::function<bool(SceltaStampanteEtichette&)> dialogo);

} // namespace zp
