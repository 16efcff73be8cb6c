// The settings record at work in the running program: how it is read and
// written in the archive "param", how its print settings reach the working
// context, how its appearance settings reach the main window, and the file
// "rr" in the program folder that names the data directory.
#pragma once

#include "storage/ErroreArchivi.h"
#include "storage/Sfondo.h"

#include "storage/Parametri.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace zp {

// Reads the record "1" of "param" into rec_param: Apri_param, read by the
// primary key, Errore_archivi(5, kArchivioParametri, posizione), Chiudi_param. True when the
// record was read; on a failure rec_param keeps what it held.
bool Leggi_record_param(int16_t posizione);

// Writes the settings record: Apri_param, the record read again into
// rec_param under the archive's write lock, Copia_record_param, modifica
// changes the fields it edits in recw_param, the write in mode 0 reported
// with Errore_archivi(4, kArchivioParametri, pos_scrittura), the record read back into
// rec_param (Errore_archivi(5, kArchivioParametri, pos_rilettura)), Chiudi_param. Every field
// that modifica leaves alone is written back as it is stored.
void Scrivi_record_param(const std::function<void(Parametri&)>& modifica, int16_t pos_scrittura,
                         int16_t pos_rilettura);

// Margin in millimetres as the print settings hold it: the number with a
// point as decimal separator, no blanks and no zero before the point of a
// value below 1, followed by "mm" (10 -> "10mm", 7.5 -> "7.5mm", 0.5 -> ".5mm").
QString Margine_mm(double millimetri);

// Copies the print settings of the record into the working context:
// carattere_stampa, dimensione_carattere, righe_pagina, margine_alto and
// margine_sinistro.
void Applica_parametri_stampa(const Parametri& p);

// The main window applies colore_sfondo, mostra_barra_stato and
// usa_immagine_sfondo of the record to itself when this is called. It
// installs the function that does so with Imposta_applica_aspetto when it
// loads (and removes it with an empty function when it goes); without one
// the call does nothing.
using ApplicaAspetto = std::function<void(const Parametri&)>;
void Imposta_applica_aspetto(ApplicaAspetto funzione);
void Applica_aspetto(const Parametri& p);


// Colour of a tab control under the background styles 1, 2, 3 (the values
// F7F0D7, FFD3BD, E0E0E0, red in the low byte); invalid for any other style.
QColor Colore_schede_stile(int16_t stile);

// Colours as the records store them: red + 256 * green + 65536 * blue.
// A value with the top bit set names a system colour: it is shown with the
// palette's window colour.
QColor Colore_da_valore(int32_t valore);
int32_t Valore_da_colore(const QColor& colore);

// The program folder, followed by "/", and the file "rr" in it.
QString Cartella_programma();
QString Percorso_file_rr();

// The fonts offered for printing, sorted alphabetically without regard to
// letter case. The names "Courier New" and "Arial" are offered when the
// system serves them through their metric-compatible fonts.
QStringList Caratteri_stampante();

// The alphabetical order of the settings lists (fonts, unit descriptions,
// expense categories): without regard to letter case, then by character code.
bool Precede_alfabetico(const QString& a, const QString& b);

} // namespace zp
