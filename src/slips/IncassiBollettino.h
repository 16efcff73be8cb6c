// The receipts registered together with their slip: the run of receipts of
// one or more dues through the receipt engine of the dues, and the print
// forms a slip may be printed from.
#pragma once

#include "dues/Incassi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;

namespace zp {

// The description of a receipt: "Incasso " followed by the person's name
// (its first `massimo` characters when `massimo` is not negative) without
// the blanks at its ends.
QString DescrizioneIncasso(const QString& nome, int massimo = -1);

// One due received.
struct IncassoRegistrato {
    QString chiave;              // the due's key
    RisultatoIncasso risultato;  // the rows written and the amount received
};

// How a run of receipts ended.
struct EsitoIncassi {
    std::vector<IncassoRegistrato> registrati; // in the order asked
    int rifiutati = 0;                         // missing or already paid: each told to the user
    bool interrotto = false;                   // an archive failure stopped the run
};

// Receives the dues `chiavi` one after the other, each for what is still
// open on it, on the date `data` ("yyyymmdd") into the account
// `codice_conto`, with `descrizione` on the registration, the cash journal
// and the account movement (RegistraIncasso: each receipt is written whole
// or not at all). Each due is read again first: a due no longer there or
// already paid (also meanwhile from another workstation), or no longer the
// due `listate` holds at the same position when given (replaced meanwhile
// under its key), is refused with a beep and the message of the look-up,
// followed by `etichette` at the same position when given, and the next one
// goes on. A receipt whose writing
// fails (the archive error already shown) stops the run: the dues after it
// are not touched and a message says how many were received. `dopo` is
// called after each receipt written, before the next one. `nomi` name the
// person and the account as the window shows them.
EsitoIncassi RegistraIncassi(const QStringList& chiavi, const QString& data, const QString& codice_conto,
                             const QString& descrizione, const QStringList& etichette = {},
                             const std::function<void(const IncassoRegistrato&)>& dopo = {},
                             const std::vector<const DatiScadenza*>& listate = {}, const NomiIncasso& nomi = {});

// The message after a run stopped by an archive failure, `registrati` dues
// out of `richiesti` having been received.
QString TestoIncassiInterrotti(int registrati, int richiesti);

// The message after the one receipt of the reference window failed to be
// written.
QString TestoIncassoNonRegistrato();

// --- Print forms ------------------------------------------------------------------------------

// The list "Modulo di stampa" of the receipt windows: the text-grid forms
// ("modulo") by name in key order, then the visual forms ("modulo2") each
// preceded by "_"; none chosen.
void RiempiModuliIncasso(QComboBox* lista);

enum class TipoModulo { Nessuno, Testo, Visuale };

// The kind of a choice of that list: empty (only blanks) none, "_" and a
// name a visual form (NomeModuloVisuale gives its key), any other a
// text-grid form.
TipoModulo TipoModuloScelto(const QString& scelta);

// Reads the form chosen: a text-grid form into rec_modulo, a visual form
// into rec_modulo2 (where the printing takes it from). No choice, or a form
// that is not registered, gives its message (beep, style 48) and false.
bool LeggiModuloScelto(const QString& scelta);

} // namespace zp
