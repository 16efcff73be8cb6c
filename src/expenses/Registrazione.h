// The posting of a registration: what every registration window (expenses
// and credits by table, individual and collective individual expenses and
// credits, expenses paid from a fund, and the water bills) writes when
// "Registra" is pressed, in one place.
//
// A registration is the record of "mc" with, as the window asks for them:
//   - the supplier's invoice row and, when paid, its payment row in "sf";
//   - a cash-journal row in "mca" moving the cash totals ("cas" record "1");
//   - an account movement in "mcc" lowering the account's balance in "cc";
//   - the owner's and the tenant's charge or credit in "sd";
//   - a fund movement in "mfo" lowering the fund's balance in "fon".
// The "mc" record keeps the keys of every row written with it
// (numero_fattura, numero_pagamento, numero_movimento_cassa,
// numero_movimento_conto, numero_scadenza, numero_scadenza_bis,
// numero_movimento_fondo), which is how the cancellation finds them.
//
// How it runs (Registra):
//   1. The cash totals it moves are read first, and the codes of step 3
//      whose names the window did not give (for the words that would say
//      one gone): totals that cannot be read (reported with Errore_archivi)
//      or a code gone already stop the registration before anything is
//      taken or written.
//   2. Every row is written in one group (GruppoScritture): all of them, or
//      none. The archives the registration writes are opened and their write
//      locks taken together (ArchiviGruppo) before a balance is read, so a
//      balance that another workstation moves meanwhile is never lost; an
//      archive that another workstation keeps for more than about 10 s ends
//      the registration, naming it.
//   3. Under that hold the expense item and the supplier, the persons, the
//      account and the fund it writes under (IntestatariRegistrazione) are
//      read, each once: one deleted at another workstation (its deletion
//      holds an archive the registration holds too, so it either came first
//      and is seen gone here, or waits and then finds the rows) ends the
//      registration with nothing written and no number taken, and is said
//      once, in words that name it, after the archives are let go.
//   4. Then every number, before anything is written, each under a short
//      lock of its counter and in this order: the registration's "mc", two
//      "sf" (invoice, payment: both taken whenever there is a supplier),
//      one "mca", one "mcc", two "sd" (owner, tenant: both taken whenever
//      charges are asked for, also when a share is 0) and one "mfo". The
//      counters' writes commit at once, never with the group; no counter's
//      lock is held while the group waits for an archive or writes its rows.
//      A lock refused (another workstation holding it for more than about
//      10 s included), or a counter that cannot be read or written, ends
//      the registration (reported) with nothing written.
//   5. The rows. The "mc" insert whose key is taken is tried once more under
//      the counter moved to the number + 1000, and so is the "mfo" insert;
//      the supplier's rows, the cash and account movements and the charges
//      of the ledger go on past every key found taken, the counter moved
//      1000 on each time, up to kTentativiChiave keys (a row written past
//      the counter, by hand or by an old copy of an archive, is passed over
//      and the registration is written whole). The second row of a pair (the
//      payment after its invoice, the tenant's charge after the owner's)
//      follows the number the first one got. The registration and its rows
//      name the keys finally stored. A row whose every key tried is taken
//      (a second taken key of "mc" or "mfo" included) is told in words, in
//      one box that names the keys (Testo_chiavi_occupate); any other failed
//      write is reported at its position. Either rolls the whole
//      registration back: no row stays and no balance moves. A number taken
//      for a registration that does not go through is a gap in the
//      numbering.
// On any failure the user is told that nothing was registered.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zp {

// The positions under which each step reports a failure (Errore_archivi).
struct PosizioniRegistrazione {
    int16_t mc_lettura = 0, mc_scrittura = 0;   // counter "mc"
    int16_t sf_lettura = 0, sf_scrittura = 0;   // counter "sf"
    int16_t mca_lettura = 0, mca_scrittura = 0; // counter "mca"
    int16_t mcc_lettura = 0, mcc_scrittura = 0; // counter "mcc"
    int16_t sd_lettura = 0, sd_scrittura = 0;   // counter "sd"
    int16_t mfo_lettura = 0, mfo_scrittura = 0; // counter "mfo"
    int16_t registrazione = 0;                  // insert into "mc"
    int16_t fattura = 0, pagamento = 0;         // the two "sf" rows
    int16_t cassa = 0, cas_lettura = 0, cas_scrittura = 0;
    int16_t conto = 0, cc_lettura = 0, cc_scrittura = 0;
    int16_t scadenza_proprietario = 0, scadenza_inquilino = 0;
    int16_t fondo = 0, fon_lettura = 0, fon_scrittura = 0;
};

// The positions of the registrations by table and of the fund use.
PosizioniRegistrazione PosizioniTabellari();
// The positions of the individual registrations (one unit or many).
PosizioniRegistrazione PosizioniIndividuali();

// What one registration writes. The window fills `movimento` (every field
// but the keys of the rows written with it) and says which rows it wants.
struct Registrazione {
    DatiMovimento movimento;
    Currency importo; // the registration's amount (invoice, account, fund)

    // Supplier: its code (empty: no supplier). The invoice row takes the
    // registration's date and description and is paid when `pagata`; a paid
    // invoice gets its payment row "Pagamento " + description.
    QString fornitore;
    bool pagata = false;

    // Cash journal: the row's description and sides (the cash totals move by
    // dare - avere).
    bool cassa = false;
    QString descrizione_cassa;
    Currency cassa_dare, cassa_avere;

    // Account movement: the account's code (empty: none), the description;
    // the amount goes out of the account.
    QString conto;
    QString descrizione_conto;

    // Charges or credits of the ledger: when `scadenze`, two "sd" numbers are
    // taken (owner, tenant); each row given is written under its number with
    // numero_movimento = the registration's key.
    bool scadenze = false;
    std::optional<DatiScadenza> proprietario, inquilino;

    // Fund: its name (empty: none); the movement takes the registration's
    // date and description and the amount out of the fund.
    QString fondo;

    // The names the window shows of the supplier, the account, the owner
    // and the tenant (empty: not read): the registration names by them what
    // it finds gone under its hold, and does not read them beforehand.
    QString nome_fornitore, nome_conto, nome_proprietario, nome_inquilino;

    PosizioniRegistrazione posizioni;
};

struct EsitoRegistrazione {
    bool fatto = false;
    QString chiave;           // the key of the "mc" record stored
    DatiMovimento movimento;  // as stored, with the keys of its rows
};

// Message shown when a registration stopped: nothing of it was written.
QString MessaggioRegistrazioneNonEseguita();

// Posts the registration as told at the top of this file.
EsitoRegistrazione Registra(const Registrazione& r);

// Posts several registrations as one (the collective charges of many
// units): the numbers of all of them in one go (a block per counter), the
// archives taken once, every row of every registration in one group, so all
// of them are written or none. On a failure nothing is written, it is
// reported (Errore_archivi) but not announced (the caller says what was not
// registered), and `fallita` is the registration whose row failed (-1 when
// the numbers, the archives or the commit failed).
struct EsitoRegistrazioni {
    bool fatto = false;
    int fallita = -1;
    std::vector<EsitoRegistrazione> esiti; // one per registration
    // The code of a supplier named by a registration that, read under the
    // hold of the group, is no longer registered: deleted meanwhile at
    // another workstation. Nothing was written and no number taken (the
    // user was told).
    QString fornitore_mancante;
};
EsitoRegistrazioni RegistraInsieme(const std::vector<Registrazione>& rr);

} // namespace zp
