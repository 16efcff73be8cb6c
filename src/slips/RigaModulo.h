// The lines of a text-grid print form as a slip prints them.
//
// A template line is read from position 1 to colonne - 1 (the character at
// position colonne is never printed). Every character but "[" is copied;
// at "[" the two characters after it are a field code, whose value the
// caller appends, moving on by the positions the field covers in the
// template. A code the caller does not serve covers one position: only the
// "[" is dropped, and its digits and "]" follow as ordinary characters.
// The line is neither padded nor cut: a value may carry it past colonne.
//
// A line holding "[50]" lists a person's due dates instead, one printed
// line for each (RigaScadenze), and "[51]" is their total.
#pragma once

#include "storage/records/DatiModulo.h"

#include <QString>
#include <functional>

namespace zp {

// Appends the value of the field code `codice` (the two characters after
// the "[") to `riga` and returns the template positions the field covers,
// at least 1 (1 for a code not served, appending nothing).
using SostituisciCodice = std::function<int(const QString& codice, QString& riga)>;

// Builds the printed line of template `testo` for a form of `colonne`
// characters.
QString ComponiRigaModulo(const QString& testo, int colonne, const SostituisciCodice& sostituisci);

// The template line i (1 to righe) of a stored form, as text.
QString TestoRigaModulo(const DatiModulo& modulo, int riga);

// Position (from 1) of the first "[50]" of a template line; 0 when none.
int PosizioneRigaScadenze(const QString& testo);

// True when one of the form's lines 1 to righe holds "[50]" (exact,
// case-sensitive): the form can print one slip per person with all his
// due dates.
bool ModuloConRigaScadenze(const DatiModulo& modulo);

// The refusal of a form without "[50]" for a slip per person.
inline const QString kModuloSenzaRigaScadenze = QStringLiteral(
    "Il modulo di stampa selezionato non include il codice [50] indispensabile per la stampa di più scadenze "
    "dello stesso nominativo");

// One due date on the "[50]" line of a person's slip.
struct VoceRigaScadenze {
    QString data;        // "yyyymmdd"
    double importo = 0;  // amount due
    QString causale;     // reason of the due date
    QString unita;       // description of its unit
    QString scala;
    QString interno;
    QString chiave;      // its "sd" key
};

// The printed line of one due date for a "[50]" at `posizione`: q - 1
// blanks, then the date "dd/mm/yyyy" (10), the amount right-justified in 10
// ("###,##0.00" in a euro period, "##,###,##0" in lire), a blank, the
// reason in 41, the unit in 16, the staircase in 6, the flat in 8 (texts
// left-justified, filled with blanks and cut to their width) and the number
// "#######" right-justified in 7. Figures are never cut: a longer one
// pushes the rest of the line to the right.
QString RigaScadenze(int posizione, const VoceRigaScadenze& voce, bool euro);

// A figure right-justified in a column of `larghezza`, kept whole when longer.
QString CifraADestra(const QString& cifra, int larghezza);
// A figure left-justified in a column of `larghezza`, kept whole when longer.
QString CifraASinistra(const QString& cifra, int larghezza);
// A text filled with blanks to `larghezza` and cut to it.
QString TestoInColonna(const QString& testo, int larghezza);

} // namespace zp
