// The working context and the shared scratch values of the program: which
// data directory, condominium and period the user works on, today's date and
// the print settings. Only the procedures named beside each value change it.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zp {

// Data directory; always ends with "/". Set at start-up from the file "rr".
extern QString cartella_dati;
// Current condominium (3 digits) and period (2 digits); set by the choice.
extern QString codice_condominio;
extern QString codice_gestione;
// Start and end of the current period, "yyyymmdd".
extern QString inizio_gestione;
extern QString fine_gestione;
// 1 euro, 0 lire.
extern int16_t gestione_euro;
// Today's date "dd/mm/yyyy", set at start-up (see Oggi() for the clock).
extern QString data_oggi;
extern QString maschera_data;   // "__/__/" + current year
extern QString inizio_anno;     // "01/01/" + current year
extern QString utente;          // "amministratore"
extern double cambio_lire_euro; // 1936.27
// Print settings.
extern QString carattere_stampa;
extern int16_t dimensione_carattere;
extern int16_t righe_pagina;
extern QString margine_alto;      // millimetres followed by "mm"
extern QString margine_sinistro;
extern std::array<QString, 14> nomi_mesi; // 1..12 "Gennaio".."Dicembre"
extern QString versione_windows;
extern int16_t backup_in_uscita;
extern int16_t contatore1, contatore2, contatore3, contatore4;
extern QString stringa_appoggio;
// The number a telephone label of a card hands to the dialler.
extern QString numero_telefono;
// The path of the file attached to the e-mail being handed over; kept
// between windows.
extern QString allegato_email;
extern int16_t tipo_misura_foglio;
// Status of the last record-store call.
extern int16_t stato_archivi;

} // namespace zp
