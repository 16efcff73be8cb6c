// The administrator's agenda: one formatted note per day and user in the
// global archive "gg", keyed by the day's serial (days from 30/12/1899) in
// eight digits followed by the user name. What the window AGENDA does with
// the archive lives here, so that it can be run without the window.
#pragma once

#include "storage/ErroreArchivi.h"

#include <QString>
#include <cstdint>

namespace zp {

// The days the calendar offers: 01/01/1995 to 31/12/2050.
inline constexpr int32_t kPrimoGiornoAgenda = 34700;
inline constexpr int32_t kUltimoGiornoAgenda = 55153;

// The key of a day's note: "00042005amministratore" for 01/01/2015.
QString Chiave_nota_agenda(int32_t giorno, const QString& utente);

// The day of a key (its first eight characters), or 0 when they are not a
// day of the calendar's range.
int32_t Giorno_chiave_agenda(const QString& chiave);

// The note of a day as stored: both texts empty when the day has none or
// the read fails (nothing is reported).
struct NotaAgenda {
    bool presente = false;
    QString testo;
    QString testo_rtf;
};
NotaAgenda Leggi_nota_agenda(int32_t handle, int32_t giorno, const QString& utente);

// Saves the note of a day: a note with text is written (created or
// overwritten); an emptied note deletes the day's record, so that an old
// text does not come back when the day is shown again. A failure is
// reported through Errore_archivi (write: operation 4, position 1289;
// deletion: operation 6, position 1290). Returns the status (0 also when
// an empty note had no record to delete).
int16_t Salva_nota_agenda(int32_t handle, int32_t giorno, const QString& utente, const QString& testo,
                          const QString& testo_rtf);

// The search of a text in the notes after (before) a day.
struct EsitoRicercaAgenda {
    enum class Stato {
        Trovato, // a note holds the text
        Fine,    // the end of the archive in that direction, nothing found
        Errore,  // a read failed (reported); the search ended there
    };
    Stato stato = Stato::Fine;
    int32_t giorno = 0;  // the day of the note found
    int posizione = 0;   // where the text starts in its plain text, from 0
    QString testo_rtf;   // the note found
};

// Looks for `cercato` (letter case ignored) in the plain text of the notes
// of `utente`, in key order from the day `giorno` (whose own note is never
// examined) forward or backward; the first note that holds it wins, and in
// it the first occurrence. Notes of other users and keys that do not start
// with a day of the calendar's range are passed over. A read failing with
// a status other than "end of the archive" ends the search with Errore
// (reported through Errore_archivi, operation 5, position 1292).
EsitoRicercaAgenda Cerca_nota_agenda(int32_t handle, int32_t giorno, const QString& utente, const QString& cercato,
                                     bool avanti);

} // namespace zp
