// Print layer: drawing the pages of a print document on a screen, a
// printer or a PDF file, all through the same drawing of each page.
#pragma once

#include "platform/StampaDocumento.h"

#include <QString>
#include <functional>

class QIODevice;
class QPainter;

namespace zp {

// Draws a page on a painter whose device coordinates have `pixelPerMm`
// pixels to the millimetre, the sheet's top-left corner at `origine`;
// nothing is drawn outside the sheet.
void DisegnaPagina(QPainter& painter, const PaginaStampa& pagina, double pixelPerMm,
                   const QPointF& origine = QPointF(0, 0));

// The page drawn as a picture at the given dots per inch, on white.
QImage ImmagineDellaPagina(const PaginaStampa& pagina, double dpi);

// Writes the document as a PDF file, one PDF page for each page, each text
// as text (a PDF reader gives back the lines written). An existing file is
// replaced only once the new one is complete. On failure the reason is put
// in `errore` and the file is left as it was.
bool Scrivi_pdf(const DocumentoStampa& documento, const QString& file, QString* errore = nullptr);
// Into a device, with the whole document repeated `copie` times.
bool Scrivi_pdf(const DocumentoStampa& documento, QIODevice& destinazione, QString* errore = nullptr,
                int copie = 1);

// The failure of a print when the system's print service cannot be reached.
inline const QString kNessunaStampanteRaggiungibile =
    QStringLiteral("Nessuna stampante è raggiungibile: il servizio di stampa non risponde.");

// The failure of a print on a printer of the system.
QString Stampa_non_riuscita(const QString& stampante);

// The outcome of a print.
enum class EsitoStampa { Stampato, Annullato, Fallito };

// Prints the document on a printer of the print layer (Stampanti.h): the
// named one, or for an empty name the one Stampante_senza_scelta() gives
// (StampaSceltaStampante.h: the system's default printer, else the user's
// choice). The virtual PDF printer writes the file `file_pdf`, which its
// caller asks the user for; without a file nothing is printed (Annullato).
// A system printer must exist, accept jobs and not be stopped, and the
// print service must take the job whole; otherwise nothing is printed and
// `errore` is "La stampa su <printer> non è riuscita", or
// kNessunaStampanteRaggiungibile when the print service cannot be reached.
EsitoStampa Stampa_documento(const DocumentoStampa& documento, const QString& stampante = QString(),
                             int copie = 1, const QString& file_pdf = QString(), QString* errore = nullptr);

// For tests: while set, every print of Stampa_documento is handed to this
// function (document, printer name as chosen, copies) instead of a printer;
// true is a print done, false a failed one.
using StampaDiProva = std::function<bool(const DocumentoStampa&, const QString& stampante, int copie)>;
void ImpostaStampaDiProva(StampaDiProva stampa);
bool StampaDiProvaImpostata();

} // namespace zp
