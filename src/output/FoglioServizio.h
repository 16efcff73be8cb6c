// The spreadsheet service: how reports fill the built-in sheet and hand it
// to the external spreadsheet program.
//
// A report follows these steps:
//
//     FoglioModello& foglio = Inizia_foglio();   // a fresh sheet
//     foglio.ImpostaTesto(1, 1, "Elenco condomini");
//     foglio.ImpostaNumero(4, 3, 1234.5);
//     foglio.ImpostaFormula(8, 3, "Sum(C4:C7)");
//     foglio.Seleziona(3, 1, 3, 5);
//     foglio.ImpostaCarattere("ARIAL", 10, true, false, false, false, 0);
//     foglio.Seleziona(4, 3, 8, 3);
//     foglio.ImpostaAllineamento(4, false, 2, 0);
//     foglio.ImpostaFormatoNumero(Formato_importi_foglio());
//     foglio.Seleziona(8, 3, 8, 3);
//     foglio.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
//     foglio.LarghezzaAutomatica(2, 1, 8, 5, true);
//     Concludi_foglio();                          // (1, 1), then the export
//
// Inizia_foglio unloads a visible window first (its question about the
// user's changes applies; when the user keeps the window, the report writes
// into that sheet) and, with the external program chosen in the settings
// (`foglio_esterno` 1), hides the window while the report fills it.
// Concludi_foglio makes (1, 1) the active cell and, with the external
// program, exports the sheet and opens it there; otherwise the sheet stays
// in the built-in window. Every operation of the sheet is in
// FoglioModello.h; reading a cell back is Numero(riga, colonna) or
// Testo(riga, colonna), deleting columns Elimina(area, 4).
//
// The workbook files go to the data directory's folder "Temp", with the
// extension ".xlsx".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zp {

class Foglio;
class FoglioModello;

// ---- The window ------------------------------------------------------------------

// The loaded window, loading (and showing) it when it is not loaded.
Foglio* Carica_foglio();
// The sheet of the window, loading the window when needed: what a report
// touches first.
FoglioModello& F1Book1();
// The window is loaded and visible.
bool Foglio_visibile();
// Unloads the window: the question about the user's changes applies. True
// when the window is gone (or was not loaded).
bool Scarica_foglio();

// How the first touch of the sheet loads the window: the main window sets
// it so that the window becomes one of its child windows. Without it the
// window is created here and shown as a window of its own.
using CaricatoreFoglio = std::function<Foglio*()>;
void ImpostaCaricatoreFoglio(CaricatoreFoglio caricatore);

// ---- The three procedures -----------------------------------------------------------

// Minimises and hides the window (loading it when needed) before a report
// fills it for the external program, and lets pending window events run.
void Nascondi_foglio();
// Writes the sheet to "Temp/Foglio1.xlsx" in the data directory, starts
// the external spreadsheet program of the settings with that file and
// unloads the window. When the file cannot be written or the program
// cannot be started (an empty or wrong path), the window is shown in its
// normal state with the sheet instead, without a message.
void Esporta_foglio();
// Writes the sheet to "Temp/" + the sheet's name (Text1, trimmed, blanks
// made "_") + ".xlsx" and starts the external program with it; the window
// stays. A name that cannot be a file's name, or a file that cannot be
// written, ends it quietly without starting the program.
void Salva_foglio();

// ---- Report protocol --------------------------------------------------------------------

// Steps before the filling: a visible window is unloaded; with the external
// program the window is hidden. Returns the sheet to fill.
FoglioModello& Inizia_foglio();
// Steps after the filling: active cell and selection (1, 1); with the
// external program, Esporta_foglio.
void Concludi_foglio();
// The number format of amounts in the current period: "#.##0,00" in euro,
// "#.##0" in lire.
QString Formato_importi_foglio();

// ---- Files and the external program ---------------------------------------------------

// The file of Esporta_foglio: the data directory's "Temp/Foglio1.xlsx".
QString Percorso_esportazione_foglio();
// The file of Salva_foglio for a sheet name, or empty when the name cannot
// be a file's name.
QString Percorso_salvataggio_foglio(const QString& nome);

// The data directory's folder "Temp", with its final separator.
QString CartellaTemp();

// Makes the folder "Temp" when missing, never through a symbolic link put
// in its place; false, the user told why (the link named), when it cannot
// be made.
bool PreparaCartellaTemp();

// Starts a program with its arguments, each passed as it is, without
// waiting for it. Replaceable, so tests can see what would be started.
using AvvioProgramma = std::function<bool(const QString& programma, const QStringList& argomenti)>;
void ImpostaAvvioProgramma(AvvioProgramma avvio);
bool Avvia_programma(const QString& programma, const QStringList& argomenti);

} // namespace zp
