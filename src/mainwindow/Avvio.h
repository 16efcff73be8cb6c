// Start-up of the program: from nothing to the main window with a chosen
// condominium and period.
//
// Main shows the splash window and loads the main window; the load runs the
// start-up sequence in a fixed order, because every step reads what the
// earlier ones set: the data directory from the file "rr", today's date, the
// registry "condo" (open until the exit), the settings record, the main
// window's appearance, the print values, the data sub-folders, the printer and
// its fonts, the update question; then the main window is shown and the
// choice of condominium and period (SCELTA) is made modally. The steps are
// public so that they can be run one by one.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace zp {

class MDIForm1;

// The program's version, stamped into every period chosen, and its title.
inline const QString kVersioneProgramma = QStringLiteral("8.0.15");
inline const QString kTitoloApplicazione = QStringLiteral("Zeplano 8");

// The program's entry point: the whole start-up, then the event loop.
int Main(int argc, char** argv);

// The application's own settings, before any window: its name and version,
// and Qt's Italian translations for the standard dialogs and buttons. No
// display name is set: the window system would add it to every title.
void Prepara_applicazione();

// Loads Qt's own Italian translations (the system's Qt translation files)
// into the application, once. False when they cannot be found.
bool Carica_traduzioni_qt();

// The start after the main window's load: shows the main window, asks for
// the first condominium when the registry holds none, then the choice of
// condominium and period and, when the settings ask for it, the agenda.
// False when the program was ended on the way.
bool Avvia_lavoro();

// True when the registry "condo" holds a live condominium.
bool Condominio_registrato();

// A fresh data folder holds no condominium, and the choice window would
// have nothing to offer: the first-start window (PRIMOAVVIO) asks whether to
// register the first condominium (the new-condominium window, as the menu
// opens it) or to restore a backup of all the archives (the restore window,
// the registry taken from the backup). The question comes back while no
// condominium is registered; closing it ends the program, as closing the
// choice window does (false). True when a condominium is registered (before
// or now). The first condominium of the registry is named in "www" when that
// file is missing, so that the choice preselects it.
bool Primo_condominio();

// --- Ending the program -----------------------------------------------------

// Ends the program at once, with no archive closed and nothing written: the
// start-up failures, the close box of the choice window and of the password
// prompt, the sixth wrong password. With a replacement installed (tests) the
// replacement runs instead and the call returns; the caller then stops what
// it was doing.
void Fine_programma(int codice = 0);
void Imposta_fine_programma(std::function<void(int codice)> fine);

// --- The start-up sequence ----------------------------------------------------

// The whole load of the main window: creates MDIForm1 (menu bar and pop-up
// menus) and runs the steps below up to the update question, in order.
// cartella_programma is the folder of the executable. False when the program
// was ended on the way (no registry, no printer).
bool Carica_MDIForm1(const QString& cartella_programma);

// The Windows version name by the platform identifier and the version
// numbers ("Vista" for the whole 6.x family, "Failed" for an unknown
// platform), and the name for the running system: the program runs on the
// current family of systems and answers as they do.
QString Nome_versione_windows(int32_t piattaforma, int32_t maggiore, int32_t minore);
QString Versione_windows();

// The data directory named by the file "rr" of the program folder, ending
// with "/": the program folder when the file is missing, unreadable, empty or
// holds "mono"; otherwise the first value of the file.
QString Cartella_dati_da_rr(const QString& cartella_programma);

// data_oggi, maschera_data and inizio_anno from today's date.
void Imposta_date();

// The program's help file: "condo.chm" in the program folder on the "Vista"
// family, "condo.hlp" otherwise.
QString File_guida();

// True on the program's first start: the data directory is the program
// folder and holds no archive of the program yet, or it is another folder
// (named by "rr") that exists and is empty (but for the program's own lock
// files, log and identity file, which the start may have made).
bool Primo_avvio(const QString& cartella_programma, const QString& cartella);

// The files of the data directory at the names of the initial archives
// ("condo", "param", "gg", "modulo") that are another user's and that the
// program cannot use (this user may not read and write them, or they hold
// no archive of the store), or that are no files at all (a named pipe, a
// socket, a device, a folder), when the folder would be a first start's
// without them; empty otherwise. The start names them and ends, writing
// nothing: the program never writes a file that is not its own, nor opens
// what is no file.
QStringList File_iniziali_altrui(const QString& cartella_programma, const QString& cartella);

// The warning of the start on a sticky data folder (PermessiCartella.h):
// what the bit does there and what to set instead.
QString Testo_cartella_sticky(const QString& cartella);

// Completes or undoes the commands on many archives that a crash
// interrupted in the data folder (the opening of a period, a restore, a
// consolidation, the creation, duplication or deletion of a condominium or
// a period) and tells the user which were completed and which undone (to be
// run again). A command that could be neither (a data folder this
// workstation cannot write) leaves the folder not whole: the user is told,
// naming the folder and the command, and the program ends, as when the
// registry cannot be opened. False then.
bool Recupera_comandi_interrotti(const QString& cartella);

// Opens the registry "condo" on arch_condo, after giving the program folder
// its initial archives on the first start (Primo_avvio). Any other data
// directory is never filled: a folder named by "rr" that holds something
// but not its registry (a server share that lost its archives, another
// folder) or is not there (a wrong path) fails to open it. When it cannot
// be opened: the report of the failed open, the message that the program
// cannot go on, and the end, with nothing written there. False then.
bool Apri_registro();

// Reads the settings record into rec_param; failures are only reported.
void Leggi_parametri_avvio();

// The main window's appearance from rec_param: status panel, background
// colour, the background picture of the other windows and its own.
void Applica_aspetto_avvio();

// The lira/euro rate, the print values and the month names from rec_param.
void Imposta_valori_stampa();

// Creates the data sub-folders; every failure is ignored.
void Crea_cartelle();

// Checks the printer and its fonts. No printer: the message that the program
// will be closed, and the end (false). Neither the print font nor
// "Courier New": a warning, and the start-up goes on.
bool Controllo_stampante();

// Asks the update layer whether a newer version exists and offers it.
void Controllo_aggiornamenti(const QString& cartella_programma);

// --- Shared by the start-up's windows ---------------------------------------

// The main window, as parent of the modal windows (nullptr before it exists).
QWidget* Finestra_principale();

// Centres a window on the screen: left = (screen width - window width) / 2,
// top likewise, each difference made a whole number before halving.
void Centra_sullo_schermo(QWidget& finestra);

// Twips (1440 to the inch) in pixels of the screen.
int Twips_in_pixel(int twips);
void Posiziona_twips(QWidget& controllo, int left, int top, int width, int height);

} // namespace zp
