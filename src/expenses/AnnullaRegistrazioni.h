// The cancellation of a registration of "mc" with every row written with
// it: the supplier's invoice and payment rows, the cash-journal row with the
// cash total, the account movement with the account's balance, the owners'
// and tenants' charges or credits, a receipt's payment row (its instalment
// due again) and the fund movement with the fund's balance. The rows are
// found through the keys the registration keeps; which of them a
// registration has depends on its kind.
//
// The cancellation is one group of writes: when a row that is there cannot
// be deleted (or a balance cannot be rewritten) nothing changes, the
// registration is kept and the user is told. A row that is no longer there
// is reported and the cancellation goes on.
#pragma once

#include "expenses/VistaSpese.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zp {

// The undo steps, in the order a kind runs them.
enum class PassoAnnullamento : char {
    Fornitore = 'S', // invoice and payment rows in "sf"
    Cassa = 'C',     // cash-journal row and cash total
    Conto = 'B',     // account movement and account balance
    Scadenze = 'D',  // owner's and tenant's rows in "sd"
    Incasso = 'R',   // receipt's payment row, its instalment due again
    Acconto = 'A',   // down payment's payment row
    Fondo = 'F',     // fund movement and fund balance
};

// The steps of a kind of registration (DatiMovimento::tipo), in order;
// none for a kind outside those the program writes.
std::vector<PassoAnnullamento> PassiAnnullamento(int16_t tipo);

enum class EsitoAnnullaRegistrazione {
    Annullata,    // the registration and its rows are gone
    NonTrovata,   // the registration could not be read: nothing done, nothing said
    Cambiata,     // no longer the registration listed (changed, deleted, or another one under its key): nothing done
    NonAnnullata, // a row could not be deleted or a balance rewritten: nothing changed, the user was told
};

// Cancels the registration `elencata` of the current period, as a list
// showed it: read again with every archive it changes held, it is cancelled
// only when it is still the one listed (its key, date, description, amounts
// and kind), and still the one whose rows were looked up before the hold.
EsitoAnnullaRegistrazione AnnullaRegistrazione(const RigaElencoRegistrazioni& elencata);

// The message of a cancellation that changed nothing.
QString MessaggioRegistrazioneNonAnnullata();

} // namespace zp
