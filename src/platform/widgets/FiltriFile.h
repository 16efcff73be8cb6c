// The filters of a file dialog from a filter string as the program writes
// it: "Descrizione|modello|Descrizione|modello...", a pattern holding
// several patterns apart by ';' ("*.htm;*.html").
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace zp {

// The dialog's filters: one for each description and pattern, the pattern
// in brackets after the description ("*.pdf|*.pdf" gives "*.pdf (*.pdf)").
// A description without its pattern is left out.
QStringList Filtri_file(const QString& filtro);

// Gives the dialog the filters of `filtro` and selects the `indice`-th of
// them (from 1; 0 leaves the first). The list of types shows each
// description once, as written; the pattern after it only filters.
void Imposta_filtri_file(QFileDialog& dialogo, const QString& filtro, int indice = 0);

// Runs the open-file dialog of an existing file, titled `titolo`, in
// `cartella`, with the filters of `filtro`: the path of the file chosen,
// empty when the dialog is cancelled.
QString Scegli_file_da_aprire(QWidget* genitore, const QString& titolo, const QString& cartella,
                              const QString& filtro);

// Runs the open-file dialog of a program to start (the mail program, the
// spreadsheet program), titled `titolo`, in `cartella`: it lists the folders
// and the files this user may run, whatever their name (a program here has
// no extension of its own). The path of the program chosen, empty when the
// dialog is cancelled.
QString Scegli_programma(QWidget* genitore, const QString& titolo, const QString& cartella);

} // namespace zp
