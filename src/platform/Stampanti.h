// Print layer: the printers the program can print on and the fonts they
// print with.
//
// The printers are those of the system (CUPS: listed through Qt, asked about
// their state and sent their jobs through the CUPS library) plus a built-in
// virtual printer that writes PDF files, so the program always has a printer
// to print on, even on a machine without one. The fonts are those of the
// font system; the Windows names "Courier New", "Arial" and "Times New Roman"
// are offered too when the font system serves them with their
// metric-compatible fonts (Liberation Mono, Liberation Sans, Liberation
// Serif), so print forms laid out in those fonts keep their columns.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

namespace zp {

// Name of the built-in virtual printer that writes PDF files.
inline const QString kStampantePdf = QStringLiteral("Stampante PDF");

// Every printer the program can print on: the system's printers in the
// system's order, then the virtual PDF printer. Empty only when the layer
// has been told to offer no printer.
QStringList Elenco_stampanti();

// The printer used when nobody chooses one: the system's default printer,
// else its first one, else the virtual PDF printer; empty when there is no
// printer at all.
QString Stampante_predefinita();

// The system's default printer, as the print service and the user's own
// printer settings name it; empty when none is set or the print service
// cannot be reached. Unlike Stampante_predefinita(), never a printer picked
// in its place. With a test list, the first printer of the list.
QString Stampante_predefinita_sistema();

// False when the system's print service cannot be reached (it is not
// running, or the print server named in the settings does not answer).
// True with a test list.
bool Servizio_stampa_raggiungibile();

// What a system printer would do with a job sent to it now.
enum class StatoStampante {
    Pronta,          // it exists and takes jobs
    Ferma,           // stopped: a job would only wait in its queue
    RifiutaLavori,   // its queue does not accept jobs
    Inesistente,     // the print service has no printer of that name
    ServizioAssente, // the print service cannot be reached
};
StatoStampante Stato_stampante(const QString& nome);

// Sends a PDF document as one job to a system printer. The job's number
// once the print service has taken the whole document; 0 when it did not
// take it (the service's reason in `errore`), and then no part of the job
// is left in the queue.
int Invia_lavoro_pdf(const QString& stampante, const QString& titolo, const QByteArray& pdf,
                     QString* errore = nullptr);

// The width in millimetres of the sheet the printer takes by default (its
// default paper size); A4's 210 for the virtual PDF printer and when the
// printer does not say.
double Larghezza_foglio_stampante(const QString& nome);

// True when the name is the virtual PDF printer.
bool Stampante_virtuale(const QString& nome);

// The font families of the system, with the Windows names that
// metric-compatible fonts serve (see above) added; unsorted.
QStringList Caratteri_con_sostituti();

// The font families the printers print with, sorted; the Windows names served
// by metric-compatible fonts are among them (see above). No value when there
// is no printer to ask.
std::optional<QStringList> Elenco_caratteri_stampante();

// False only when the layer has been told to offer no printer at all.
bool Stampante_collegata();

// True when the font is among Elenco_caratteri_stampante(); answered from
// the system's list of families, without sorting it or loading any font.
bool Carattere_stampante(const QString& nome);

// The family the font system really draws for a font name ("Courier New"
// gives "Liberation Mono" where only the Liberation fonts are installed).
QString Carattere_effettivo(const QString& nome);

// The families the program asks for, each drawn with a font its setup
// installs whatever other fonts the machine has: "Courier New", "Arial"
// and "Times New Roman" with the Liberation fonts of the same metrics
// (where the machine lacks them), "MS Sans Serif", the windows' own font
// ("Sans Serif") and the fixed-pitch system font with the DejaVu fonts.
// Called once, after the application is made, by the program and by the
// test programs.
void Imposta_caratteri_programma();

// A list of the machine's fonts is as wide as a name of 16 characters,
// whatever names the machine's fonts have: no window grows with them.
void Misura_elenco_caratteri(QComboBox* elenco);

// For tests: replace the system's printers with the given list (an empty list
// means the machine offers no printer at all, not even the virtual one), or
// with std::nullopt go back to the real ones. The same for the font list.
void Imposta_stampanti_di_prova(std::optional<QStringList> stampanti);
void Imposta_caratteri_di_prova(std::optional<QStringList> caratteri);

} // namespace zp
