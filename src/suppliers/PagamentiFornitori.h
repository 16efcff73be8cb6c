// What writes the suppliers' ledger: the full payment of open items and the
// payment on account of one item (with their cash-journal rows, cash
// totals, account or fund movement and balance), their cancellations, the
// manual due dates and previous-period balances, the deletion of an open
// item and the conversion of the balances kept in the supplier records.
//
// Each operation is one group of writes: it is all written or, on a
// failure (reported), nothing of it stays. A payment reads its supplier and
// its account or fund once each, under its hold (before it only one whose
// name it was not given), and takes its numbers only after: one deleted
// meanwhile at another workstation writes nothing, takes no number and is
// said once, in words (IntestatariRegistrazione). Numbers are taken from
// the period's counters under their locks, once every archive is held; a
// group rolled back only leaves a gap in the numbering.
#pragma once

#include "platform/Currency.h"
#include "suppliers/Fornitori.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zp {

// Where the money of a payment comes from.
enum class FontePagamento { Conto, Fondo };

struct DatiPagamento {
    QString fornitore;   // the supplier's code
    QString data;        // date of payment, "yyyymmdd"
    QString descrizione; // the typed description of the payment
    FontePagamento fonte = FontePagamento::Conto;
    QString conto;       // the account's code (FontePagamento::Conto)
    QString fondo;       // the fund's name (FontePagamento::Fondo)
    // The supplier's and the account's names as the window shows them: a
    // payment names by them what it finds gone.
    QString nome_fornitore;
    QString nome_conto;
};

// An item as a payment window listed it: its key and what was left to pay
// on it then (ResiduoPartita), and the row it listed when it keeps it.
struct PartitaVista {
    QString chiave;
    Currency residuo;
    std::optional<DatiScadenzaFornitore> riga;
};

// Why an item chosen for a payment refused it.
enum class MotivoSaltata {
    Pagata,   // closed meanwhile
    Sparita,  // no longer readable
    Cambiata, // what is left to pay on it is no longer what the window listed
    // Another row under its key, or the row itself changed (its date,
    // description, supplier or amount): not the item the window listed.
    Sostituita,
};

// An item that refused a payment, with why.
struct ScadenzaSaltata {
    QString chiave;
    QString descrizione; // the item's date and description, or its key
    MotivoSaltata motivo = MotivoSaltata::Sparita;
    Currency listato;    // Cambiata: what the window listed
    Currency residuo;    // Cambiata: what is left to pay on it now
};

struct EsitoPagamento {
    bool fatto = false;          // written (false: nothing stays)
    QStringList pagate;          // keys of the items paid
    // Items found changed since they were listed: the payment was refused
    // and nothing was written.
    std::vector<ScadenzaSaltata> saltate;
    Currency totale;             // the amount of the movement
    QString chiave_pagamento;    // payment on account: its sf row
    QString chiave_cassa;        // payment on account: its mca row
    QString chiave_conto;        // payment on account: its mcc movement
};

// Pays in full the items listed, in that order. Every item is read again,
// with what is left to pay on it, once the payment holds the archives it
// writes: when one was paid, deleted or paid on account (or a payment of it
// cancelled) since the window listed it, by another workstation or another
// window, nothing is written and each such item is listed in `saltate`, so
// that no item is paid twice nor for an amount the user did not see.
// Otherwise every item is marked paid and gets a payment row of what is
// left to pay on it (ResiduoPartita: the amount due less its payments, on
// account or final, never below 0), dated on the day of payment but filed in
// the index under the item's own date. From an account: one cash-journal
// row per item (the cash totals lowered by it) and one account movement of
// the whole sum (the account lowered by it); from a fund: one fund movement
// of the whole sum (the fund lowered by it). An item with nothing left to
// pay is only marked paid: no payment row, no money moved. A payment
// refused under the hold (an item changed, a supplier, account or fund
// gone) takes no number.
EsitoPagamento PagaScadenze(const DatiPagamento& pagamento, const std::vector<PartitaVista>& partite);

// A payment on account of `importo` of the item listed as `partita`: one
// payment row keeping the keys of the cash-journal row and of the account
// movement written with it (both empty from a fund), and the same cash,
// account or fund rows as a full payment. The counters "mca", "mcc" and "sf"
// each move on by one whatever the source. The item itself is not touched.
// The item and what is left to pay on it are read again under the hold of
// the payment's archives: an item paid, deleted or changed since it was
// listed refuses the payment (in `saltate`, nothing written, no number
// taken).
EsitoPagamento PagaAcconto(const DatiPagamento& pagamento, const PartitaVista& partita, Currency importo);

// ---- Cancellations ------------------------------------------------------------------------------

// The full payments of a supplier that the cancellation lists: rows with an
// amount paid, not on account, of kind "Pagamento" and naming the item paid.
bool EPagamentoAnnullabile(const DatiScadenzaFornitore& riga);
// The payments on account: an amount paid and acconto exactly 1.
bool EAccontoAnnullabile(const DatiScadenzaFornitore& riga);
// The open items that the cancellation of a due date offers: unpaid with an
// amount due, or previous-period balances with an amount paid.
bool EScadenzaAnnullabile(const DatiScadenzaFornitore& riga);

struct EsitoAnnullaPagamento {
    bool fatto = false;
    // The payment was no longer there, or no longer the row the window
    // listed: nothing changed.
    bool sparito = false;
};
// Deletes a full payment and reopens the item it paid, both read under the
// hold of the ledger. `listata`, when given, is the row as the window
// listed it: another row found under the key (the payment deleted and
// another registered in its place) or the row changed is not touched.
EsitoAnnullaPagamento AnnullaPagamento(const QString& chiave, const DatiScadenzaFornitore* listata = nullptr);

struct EsitoAnnullaAcconto {
    bool fatto = false;
    bool da_fondo = false; // it kept no key: its fund movement stays
    bool riaperta = false; // the item it paid, closed, was reopened
    // Refused (nothing changed): the item is closed and its own payments do
    // not account for it. `voce` describes the item (date and description).
    bool rifiutato = false;
    QString voce;
    // The payment was no longer there, or no longer the row the window
    // listed: nothing changed.
    bool sparito = false;
};
// Deletes a payment on account with the cash-journal row and the account
// movement whose keys it keeps, and takes their amounts back out of the cash
// totals and the account. When the item it paid was closed (by a full
// payment of what was left after the payments on account) and the
// cancellation leaves something owed on it, the item is reopened, in the
// same group of writes: the payment windows and the list of unpaid items
// then offer what is still owed, its amount due less every payment left (on
// account or final). An item its other payments still cover stays closed.
// A closed item whose payments did not cover it was closed by something the
// ledger does not link to it: reopening it would offer what was paid again,
// so the cancellation is refused and nothing changes. `listata` as for
// AnnullaPagamento.
EsitoAnnullaAcconto AnnullaAcconto(const QString& chiave, const DatiScadenzaFornitore* listata = nullptr);

// Deletes an open item; its payments on account stay. The row is read
// again under the hold of the ledger: false, with `cambiata` set, when it is
// no longer there or no longer open (paid meanwhile by another workstation:
// deleting it would leave its payment without its item), or, `listata`
// given, no longer the row the window listed (another item registered under
// its key, or the item changed); nothing changes.
bool CancellaScadenza(const QString& chiave, bool* cambiata = nullptr,
                      const DatiScadenzaFornitore* listata = nullptr);

// ---- Due dates and balances -----------------------------------------------------------------------

enum class EsitoNuovaScadenza {
    Registrata,
    // The supplier is no longer registered (deleted meanwhile at another
    // workstation) or, a name given, no longer under that name: nothing
    // written.
    FornitoreCambiato,
    // A failure of the store (reported), or no supplier code given (the
    // user told): nothing written.
    ErroreArchivio,
};

// Writes a manual due date (kind 3) of `importo` for the supplier, dated
// `data` ("yyyymmdd"). The supplier is read under the hold of the ledger
// and the suppliers, taken together as his deletion takes them, and the
// row's number is taken only after: the row is written only while he is
// registered (and, `nome_listato` given, under the name the window
// listed), so that no row names a supplier deleted meanwhile, and one
// deleted meanwhile costs no number. On success `chiave` receives the
// row's key.
EsitoNuovaScadenza RegistraScadenzaManuale(const QString& fornitore, const QString& data, const QString& descrizione,
                                           Currency importo, QString* chiave = nullptr,
                                           const QString* nome_listato = nullptr);

// Whether the supplier has a previous-period balance row (kind 4) in sf.
bool HaSaldoPrecedente(const QString& fornitore);
// Writes a previous-period balance (kind 4): a positive amount (the
// supplier owes) as amount paid, a negative one as amount due. The supplier
// is checked as by RegistraScadenzaManuale.
EsitoNuovaScadenza RegistraSaldoPrecedenteFornitore(const QString& fornitore, const QString& data,
                                                    const QString& descrizione, Currency importo,
                                                    QString* chiave = nullptr, const QString* nome_listato = nullptr);

// A supplier whose record carries a previous-period balance.
struct SaldoDaConvertire {
    QString codice;
    QString nominativo;
    double saldo_precedente = 0;
};
// Every supplier with saldo_precedente not 0, in name order.
std::vector<SaldoDaConvertire> SaldiDaConvertire();
// The line of the conversion list: the name in 31 characters, the balance in
// 12, fifty blanks and the code (its last five characters).
QString RigaSaldoDaConvertire(const SaldoDaConvertire& saldo);

struct EsitoConversione {
    int convertiti = 0;
    QStringList saltati; // codes whose record could not be read or written
};
// Turns the balance of each supplier of `codici` into a row "Saldo
// precedente gestione" of kind 4 dated at the start of the period, and then
// sets the supplier's saldo_precedente to 0: both or neither, per supplier.
// A supplier that cannot be read (or whose balance is 0 by now) is skipped.
EsitoConversione ConvertiSaldiPrecedenti(const QStringList& codici);

} // namespace zp
