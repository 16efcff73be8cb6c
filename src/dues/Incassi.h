// The computations and writes behind the receipts of owners' and tenants'
// dues: what is still open on a due, the receipt of a due (in full or on
// account), the late-payment interest and the netting of a previous-period
// credit into the budget instalments. No window here: the windows of the
// dues call these, and so do the tests.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zp {

namespace msg_incassi {
inline const QString GiaPagata = QStringLiteral("La scadenza risulta già pagata");
inline const QString ContoMancante = QStringLiteral("Non è stato inserito il conto corrente/Cassa contante");
inline const QString NominativoMancante = QStringLiteral("Il nominativo non risulta più registrato");
inline const QString UnitaMancante = QStringLiteral("Non è stato trovato il riferimento all'unità immobiliare");
inline const QString ScadenzaIllegibile = QStringLiteral("La scadenza non risulta più registrata");
} // namespace msg_incassi

// --- Open amount of a due -------------------------------------------------------------

// A ledger row with its key, as read from "sd".
struct RigaScadenza {
    QString chiave;
    DatiScadenza dati;
};

// Every row of one person, in the order of the person-and-date index, read
// in one pass.
std::vector<RigaScadenza> RighePersona(const QString& codice_nominativo);

// Whether a ledger row pays the due it names (`numero_rata_pagata`): a
// payment (kind 4) with a credit above 0. Full receipts and down payments
// alike.
bool RigaDiPagamento(const DatiScadenza& riga);

// What has been paid on each due of the person's rows: the sum of the
// payment rows (RigaDiPagamento, the same person) by the key they name,
// each credit taken into the currency type.
std::map<QString, Currency> PagatoPerScadenza(const std::vector<RigaScadenza>& righe,
                                              const QString& codice_nominativo);

// The open amount of a due: its charge less what has been paid on it.
Currency ImportoAperto(Currency addebito, Currency pagato);
// The open amount of the due `chiave`, its charge taken into the currency
// type, with what has been paid on each due.
Currency ImportoAperto(const DatiScadenza& scadenza, const std::map<QString, Currency>& pagato,
                       const QString& chiave);

// A due as a list shows it: its key, its row and the amount on its line.
struct VoceScadenza {
    QString chiave;
    DatiScadenza dati;
    Currency importo;
};

// A due still to be received, with its whole charge and its open amount.
struct ScadenzaAperta {
    QString chiave;
    DatiScadenza dati;
    Currency addebito;
    Currency aperto;
};

// The person's dues still to be received, in date order: kinds 1 to 8, not
// settled, with a charge, and with an open amount other than 0. When
// `fino_a` ("yyyymmdd") is given, the dues dated after it are left out. One
// pass over the person's rows.
std::vector<ScadenzaAperta> ScadenzeAperte(const QString& codice_nominativo, const QString& fino_a = QString());

// The open amount of one due read now from the archive; nullopt when the
// due cannot be read.
std::optional<Currency> ApertoScadenza(const QString& chiave, DatiScadenza* letta = nullptr);

// --- Receipt of a due -------------------------------------------------------------------

enum class EsitoIncasso {
    Fatto,
    NonTrovata,     // the due cannot be read
    GiaPagata,      // settled, a payment row, or (full receipt) nothing left open
    ImportoNullo,   // a down payment of 0 or less
    // Not the due the window listed (another due under its key, or the due
    // changed meanwhile): nothing written.
    Cambiata,
    // A write failed (reported), or the due names no person, or its person
    // or the account is no longer registered (the user told): nothing
    // written.
    ErroreArchivio,
};

struct RisultatoIncasso {
    QString chiave_pagamento; // "sd" payment row
    QString chiave_movimento; // "mc" registration
    QString chiave_cassa;     // "mca" journal row
    QString chiave_conto;     // "mcc" account movement
    Currency importo;         // amount received
};

// Receives money on the due `chiave`, on the date `data` ("yyyymmdd"), into
// the account `codice_conto`. `tipo` is TipoMovimento_Incasso (the due is
// received for its whole open amount and marked settled; `importo` is not
// used) or TipoMovimento_IncassoAcconto (a down payment of `importo`, the
// due stays open; the payment row is marked as partial). `descrizione` goes
// on the registration, the journal row and the account movement; the
// payment row of a full receipt keeps the due's own description, that of a
// down payment takes `descrizione`. Writes the payment row, the
// registration, the cash-journal row with the cash total and the account
// movement with the account's balance all together or not at all; a key
// found taken moves its counter past it and the row is written under the
// next one. `listata`, when given, is the due as the window listed it: the
// due read under the hold must still be that row. The person and the
// account are read once each, under the hold of the receipt's archives
// (before it only one `nomi` does not name), and the numbers are taken only
// after: one deleted meanwhile at another workstation writes nothing, takes
// no number and is said once, in words, by the name `nomi` gives (the names
// the window shows).
struct NomiIncasso {
    QString nominativo; // the due's person
    QString conto;      // the account
};
EsitoIncasso RegistraIncasso(const QString& chiave, const QString& data, const QString& codice_conto,
                             Currency importo, const QString& descrizione, TipoMovimento tipo,
                             RisultatoIncasso* risultato = nullptr, const DatiScadenza* listata = nullptr,
                             const NomiIncasso& nomi = {});

// The text that the windows show for a refusal (empty for Fatto and for
// archive errors, already reported).
QString TestoEsitoIncasso(EsitoIncasso esito);

// --- Dues and balances entered by hand ----------------------------------------------------

enum class EsitoScadenzaManuale {
    Fatto,
    PersonaMancante, // no person code: the row would belong to nobody
    // The person is no longer registered (or, a name given, not under it):
    // deleted meanwhile at another workstation, so the row would name
    // nobody. Nothing written.
    PersonaCambiata,
    ImportoNullo,
    ErroreArchivio,  // the insert failed (reported)
};

// Writes one ledger row typed by hand, dated `data` ("yyyymmdd", also its
// due date), of kind `tipo` (5 manual due, 7 or 8 previous-period balance)
// for the person and unit given: a positive amount is charged, a negative
// one credited as its absolute value. A key found taken moves the counter
// past it. The person is read under the hold of the ledger and the persons,
// taken together as his deletion takes them, and the row's number is taken
// only after: the row is written only while he is registered (under
// `nome_mostrato`, when given), and one gone costs no number. `chiave`
// receives the row's key.
EsitoScadenzaManuale RegistraScadenzaManuale(const QString& data, const QString& codice_nominativo,
                                             const QString& codice_unita, const QString& descrizione, int16_t tipo,
                                             int16_t soggetto, Currency importo, QString* chiave = nullptr,
                                             const QString* nome_mostrato = nullptr);

// True when the unit already has a ledger row of kind `tipo` (whoever its
// person and whatever its amount).
bool SaldoPrecedenteRegistrato(const QString& codice_unita, int16_t tipo);

// --- Change and deletion of a due ---------------------------------------------------------

// The person's rows that may be changed or deleted, in date order: kinds 1
// to 8 not settled; a row with a charge gives a debit line, a manual due or
// previous-period balance with a credit gives a credit line (a row with both
// gives both, under the same key). A due with down payments is listed with
// its whole charge. One pass over the person's rows.
std::vector<VoceScadenza> ScadenzeVariabili(const QString& codice_nominativo);

enum class EsitoVariazione {
    Fatto,
    NonTrovata,     // the row is no longer there: nothing to do
    Saldata,        // settled meanwhile (another workstation): nothing written
    // Not the row the window listed (another due registered under its key,
    // or the due changed meanwhile): nothing written.
    Cambiata,
    ErroreArchivio, // the write or the deletion failed (reported)
};

// What the window says of a change (`cancellazione` false) or a deletion
// not made; empty for Fatto and ErroreArchivio (already reported).
QString TestoEsitoVariazione(EsitoVariazione esito, bool cancellazione);

// Rewrites the row `chiave` with the due date `data_scadenza` ("yyyymmdd"),
// the description and the amount (a positive amount is charged, a negative
// one credited as its absolute value); every other field keeps its value.
// `listata`, when given, is the row as the window listed it: the row read
// under the archive's write lock must still be it.
EsitoVariazione VariaScadenza(const QString& chiave, const QString& data_scadenza, const QString& descrizione,
                              Currency importo, const DatiScadenza* listata = nullptr);

// Deletes the row `chiave` and nothing else: the payment rows that name it
// and their registrations stay. A row settled (read under the archive's
// write lock) is not deleted, nor changed by VariaScadenza; nor is a row
// other than `listata`, when given.
EsitoVariazione EliminaScadenza(const QString& chiave, const DatiScadenza* listata = nullptr);

// --- Late-payment interest --------------------------------------------------------------

// Calendar days from the due date to the end date (both "yyyymmdd"); negative
// when the end date comes first; 0 when a date is not valid.
int GiorniMora(const QString& data_scadenza, const QString& fino_a);

// The interest of `giorni` days at the annual rate `tasso` percent on
// `importo`, over a year of 360 days, unrounded.
double InteressiMora(double importo, double tasso, int giorni);

// The interest as registered: into the currency type, then rounded down
// (towards minus infinity) to the cent in a euro period, to the lira
// otherwise.
Currency ArrotondaInteressi(double interessi, bool euro);

enum class EsitoInteressi {
    Fatto,
    NonTrovata,      // the due cannot be read
    DataPrecedente,  // the end date comes before the due's date
    ImportoNegativo, // an interest below 0 (an interest of 0 is registered)
    // A write failed (reported), or the due names no person, or its person
    // is no longer registered (the user told): nothing written.
    ErroreArchivio,
};

// Writes the interest due (kind 3, late-payment interest) of `interessi`
// (already rounded) for the person, unit and payer of the due `chiave`,
// dated `fino_a` ("yyyymmdd"), and its individual-expense registration on
// the item `voce`: both or neither. `chiave_scadenza` and `chiave_movimento`
// receive the keys written. The person is read once, under the hold of the
// two archives (before it only when `nome_nominativo` is empty), and the
// numbers are taken only after: one deleted meanwhile at another
// workstation writes nothing, takes no number and is said once, in words
// naming him (`nome_nominativo`, the name the window shows).
EsitoInteressi RegistraInteressi(const QString& chiave, const QString& fino_a, Currency interessi,
                                 const QString& voce, const QString& descrizione_contabile,
                                 const QString& descrizione_scadenza, QString* chiave_scadenza = nullptr,
                                 QString* chiave_movimento = nullptr, const QString& nome_nominativo = QString());

QString TestoEsitoInteressi(EsitoInteressi esito);

// --- Netting of a previous-period credit ------------------------------------------------

enum class CasoCompensazione {
    A, // no first instalment
    B, // credit below the first: the first is reduced
    C, // credit equal to the first: the first is deleted
    D, // above the first, no second: nothing changes
    E, // between the first and both: the first deleted, the second reduced
    F, // equal to both: both deleted
    G, // above both: nothing changes
};

struct DecisioneCompensazione {
    CasoCompensazione caso = CasoCompensazione::A;
    Currency nuova_prima;   // case B
    Currency nuova_seconda; // case E
};

// Decides the case for a credit C against the first instalment P1 and the
// second P2 (nullopt when not found); every amount in the currency type.
DecisioneCompensazione DecidiCompensazione(Currency credito, std::optional<Currency> prima,
                                           std::optional<Currency> seconda);

// Nets every open previous-period credit (kind 7 or 8 with a credit) into the
// person's budget instalments due on `prima` and, when the credit exceeds
// it, on `seconda` ("yyyymmdd"; empty for none), of the same unit and payer,
// by the decision table above; a reduced instalment takes `descrizione`, a
// netted credit gets its kind raised by 10. An instalment already paid (in
// full or in part) is reduced or deleted all the same, its payment rows
// left as they are. The whole run is written all together or
// not at all: when a write fails, nothing stays and the log says so in one
// line. Returns the lines of the log, without the closing
// line. One pass over the ledger finds the credits and the instalments.
// `avanzamento`, when given, hears how many credits have been handled out of
// how many: once when they are known, then after each.
using AvanzamentoCompensazione = std::function<void(size_t fatti, size_t totale)>;
std::vector<QString> CompensaCreditiPrecedenti(const QString& prima, const QString& seconda,
                                               const QString& descrizione,
                                               const AvanzamentoCompensazione& avanzamento = {});

} // namespace zp
