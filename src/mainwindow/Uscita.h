// The toolbar's commands and the exit of the program.
//
// The exit is the one normal way the program ends (the toolbar's first
// button, or closing the main window): it asks for confirmation when other
// windows are open, reminds the user of an old or missing backup, closes
// the archives that stay open while the program runs, records the current
// condominium in the file "www" for the next start, and ends the program.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace zp {

// What the exit needs from the start-up, which connects it once it has
// opened the registry; a hook left empty is skipped. The condominium's
// description comes from rec_condo and the reminder's days from rec_param.
struct CollegamentiUscita {
    // Closes the registry `condo` (arch_condo) and the current period's
    // counters `pr` (arch_pr), reporting a failed close through
    // Errore_archivi (operation 3; archive 3 position 85 for condo, archive
    // 4 position 89 for pr).
    std::function<void()> chiudiArchivi;
    // Ends the program at once, the open windows closed without their own
    // closing steps. When empty the event loop of the application is left.
    std::function<void()> terminaProgramma;
};
void ImpostaCollegamentiUscita(CollegamentiUscita collegamenti);

// The backup-date file of the current period: data directory, condominium
// code, period code and "BK.DAT".
QString File_data_backup();

// The file that remembers the last condominium: data directory and "www".
QString File_ultimo_condominio();

// The backup reminder, silent when the condominium in use is no longer in
// the registry or the period in use no longer in the data folder (deleted
// on another workstation: InUsoEliminatoOra): sets backup_in_uscita to 1
// when it opened the backup window (the exit then stops), else to 0.
void Avviso_backup();

// The content of "www" for a condominium's description: one line in the
// Windows-1252 code page followed by CR LF; in double quotes when it holds a
// comma or begins with a blank.
QByteArray Riga_ultimo_condominio(const QString& descrizione);

// Closes condo and pr and writes the current condominium's description
// (rec_condo) to "www", replacing the file. A failure to write it is
// silent: the file keeps its earlier content, and the exit goes on.
void Chiusura_programma();

// The exit command. True when the program ends; false when it goes on (the
// question answered No, or the backup window opened by the reminder).
bool Esci();

// Arranges the child windows of the main window in cascade, each keeping
// its size, the active one on top.
void Disponi_finestre();

// The click on the toolbar button of the given index.
void Button_Click(int16_t Index);

// The double click on the condominium label of the main window.
void Label4_DblClick();

} // namespace zp
