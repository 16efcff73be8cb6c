// What is still owed in the owners' and tenants' ledger, measured three ways,
// each by its own rule and kept apart:
//   - the open amount of a due: its charge less every payment row naming it
//     (the receipts' and the unpaid dues' measure);
//   - the amount still due of a due: its charge less the down-payment rows
//     naming it (the reminders' measure; a due paid in full is settled and
//     never asked for);
//   - the balance of a person at a date: charges less credits over the
//     person's rows of kinds below 9 falling due by that date, every payment
//     counting whatever its date (the defaulters' and the payment
//     situation's measure).
// Every report reads the ledger once. No window here.
#pragma once

#include "dues/Incassi.h"
#include "platform/Currency.h"
#include "storage/records/DatiScadenza.h"

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zp {

// --- What each row brings to the measures ------------------------------------------------

// Whether a row counts in a person's balance at `fino_a` ("yyyymmdd"; empty:
// whatever its date): kind below 9 and falling due (`data_scadenza`) by that
// date; a payment, whose due date is empty, always counts.
bool ContaNelSaldo(const DatiScadenza& riga, const std::string& fino_a);

// What the ledger charges a person ("Da pagare") and credits him ("Pagato")
// over the rows that count; the balance is the difference.
struct DovutoPersona {
    Currency da_pagare;
    Currency pagato;
    Currency Saldo() const { return da_pagare - pagato; }
};

// The amounts of every person of the ledger open on `handle` (any
// condominium's), by person code, at `fino_a` (empty: every row), from one
// scan.
std::map<std::string, DovutoPersona> DovutoPersone(int32_t handle, const QString& fino_a);

// Down payments by the due they name, of the person's rows: the rows of the
// person whose `acconto` is exactly 1 (their kind and sign not looked at).
std::map<QString, Currency> AccontiPerScadenza(const std::vector<RigaScadenza>& righe,
                                               const QString& codice_nominativo);

// --- Open amounts over one scan of the ledger -------------------------------------------------

// What the payment rows pay on each due, gathered over one scan of the
// whole ledger in any order (a payment may stand before or after its due):
// every row read goes to Conta; once the scan is over Aperto gives the open
// amount of any due of it, as the receipt windows measure it (ImportoAperto:
// the charge less the payment rows of the due's person that name it, full
// receipts and down payments alike).
class PagatoScadenze {
public:
    // Takes a row of the scan: a payment (RigaDiPagamento) is counted for
    // the due it names, any other row is passed over.
    void Conta(const DatiScadenza& riga);
    // The open amount of the due `chiave` of the person `persona`, whose
    // charge is `addebito`.
    Currency Aperto(const std::string& persona, Currency addebito, const QString& chiave) const;

private:
    // By person and key of the due paid.
    std::map<std::pair<std::string, std::string>, Currency> pagato_;
};

// --- Unpaid dues in a range of dates -------------------------------------------------------

// A due still unpaid: its key, what the lists show of its row and its open
// amount.
struct ScadenzaInsoluta {
    QString chiave;
    std::string data;
    std::string codice_nominativo;
    std::string codice_unita;
    std::string descrizione;
    Currency aperto;
};

// The dues dated from `dal` to `al` ("yyyymmdd", both included) of kind 8 or
// less, with a charge, not settled and with an open amount other than 0 (a
// negative one included), in date order, from one scan of the ledger.
std::vector<ScadenzaInsoluta> ScadenzeInsolute(const QString& dal, const QString& al);

// --- Dues of a reminder --------------------------------------------------------------------

// A due of a reminder letter and its amount still due.
struct ScadenzaSollecito {
    QString chiave;
    DatiScadenza dati;
    Currency dovuto;
};

// The dues a reminder asks a person for, in date order: rows of the person
// with a charge, not settled and dated by `fino_a` ("yyyymmdd"), each with
// its amount still due (0 for a due its down payments cover). One pass
// over the person's rows.
std::vector<ScadenzaSollecito> ScadenzeSollecito(const QString& codice_nominativo, const QString& fino_a);

} // namespace zp
