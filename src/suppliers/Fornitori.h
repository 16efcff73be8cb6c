// The suppliers of the current period (archive "ff") and their ledger
// (archive "sf"): the list of names, the look-up of a supplier by name, the
// registration, change and deletion of a supplier, and the reading of a
// supplier's ledger rows with the open items and what is still to pay on
// each of them.
//
// Names are stored trimmed of blanks at both ends and are unique in the
// period: every look-up trims the text it is given the same way.
#pragma once

#include "platform/Currency.h"
#include "storage/ErroreArchivi.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zp {

// ---- The registry ---------------------------------------------------------------------

struct VoceFornitore {
    QString codice;     // 5 digits
    QString nominativo;
};

// Every supplier of ff in the order of the name index. Opens and closes ff.
std::vector<VoceFornitore> ElencoFornitori();

// The code of the supplier whose stored name equals the text trimmed of
// blanks; empty when there is none or the text is blank. Works on arch_ff,
// which the caller keeps open; the record found is left in rec_ff.
QString CodiceFornitore(const QString& nome);
// The same, opening and closing ff around the look-up.
QString CercaFornitore(const QString& nome);
// Reads a supplier by its code; false when there is none. Opens and closes ff.
bool LeggiFornitore(const QString& codice, DatiFornitore& fornitore);

enum class EsitoFornitore {
    Registrato,     // written (a new supplier, or the change of one)
    NomeVuoto,      // the name is blank
    NomeDoppio,     // another supplier has the name already
    NonRegistrato,  // the supplier to change is not in ff
    // The supplier is no longer the one the window showed: another under
    // the name, or his data changed meanwhile (another workstation).
    Cambiato,
    ErroreArchivio, // a failure of the store, already reported
};

struct RisultatoFornitore {
    EsitoFornitore esito = EsitoFornitore::ErroreArchivio;
    QString codice;
};

// Registers a new supplier: the name is stored trimmed, saldo becomes the
// previous-period balance, fields 12 and 13 are 0. Under the lock of the
// counter "conto" the name is checked, the next number taken and the
// supplier inserted; a taken key makes it take the following number until
// the insert succeeds. A name already registered takes no number.
RisultatoFornitore RegistraFornitore(const DatiFornitore& dati);

// A supplier as a window showed him: his code and his record then.
struct FornitoreMostrato {
    QString codice;
    DatiFornitore dati;
};

// Changes the supplier now named `nome_scelto`: the stored record is read
// again and takes the fields of the windows from `dati` (the name trimmed);
// saldo becomes saldo_precedente + field 12 - field 13 of the stored record;
// fields 12, 13, 21, 22 and 24 to 26 stay as stored. Refused when the new
// name is blank or belongs to another supplier, and when `nome_scelto`
// names nobody. `mostrato`, when given, is the supplier as the window
// showed him: under the hold the name must still be his code's and the
// fields of the windows as shown, else Cambiato and nothing is written.
RisultatoFornitore VariaFornitore(const QString& nome_scelto, const DatiFornitore& dati,
                                  const FornitoreMostrato* mostrato = nullptr);

enum class EsitoCancellazioneFornitore {
    Cancellabile,
    Movimentato,        // a ledger row, a registration or a withholding names him
    ArchivioChiuso,     // sf, mc or the withholdings could not be read (reported): not checked
    Cancellato,         // CancellaFornitore: deleted
    // CancellaFornitore: no longer the supplier listed (deleted, or another
    // under his code, or renamed meanwhile): nothing deleted.
    Cambiato,
};
// Whether a supplier may be deleted: no row of sf and no registration of mc
// of the period names him, nor any withholding of the condominium (mra,
// Kra: his certificates are made from them).
EsitoCancellazioneFornitore ControllaCancellazioneFornitore(const QString& codice);
// Deletes the supplier when, looked up again under the write locks of the
// ledger and the registrations, nothing names him: Cancellato; Movimentato
// when something does (nothing deleted); Cambiato when the code holds no
// supplier or, `nome_listato` given, one of another name; ArchivioChiuso
// when an archive could not be taken or the deletion failed (reported).
EsitoCancellazioneFornitore CancellaFornitore(const QString& codice, const QString* nome_listato = nullptr);

// Whether the supplier `codice` (arch_ff open) is still registered under the
// name a window listed: the check every command acting on a listed or
// chosen supplier makes again under its hold.
bool FornitoreComeElencato(const QString& codice, const QString& nome_listato);

// ---- The ledger -------------------------------------------------------------------------

struct RigaLedger {
    QString chiave; // 8 digits
    DatiScadenzaFornitore riga;
};

// Every row of the supplier in the order of the index fornitore_data (his
// earliest row first; a full payment follows the item it pays). Works on
// `handle`, an open sf.
std::vector<RigaLedger> RigheFornitoreAperto(int32_t handle, const QString& codice);
// The same, opening and closing sf.
std::vector<RigaLedger> RigheFornitore(const QString& codice);

// Whether a row is a payment on account of the item `chiave` of the same
// supplier: importo_pagato above 0, acconto 1 and numero_fattura_pagata the
// item's key taken as a number.
bool EAccontoDi(const DatiScadenzaFornitore& pagamento, const QString& codice_fornitore, const QString& chiave);

// Whether a row is a payment of the item it names in numero_fattura_pagata:
// a payment on account (importo_pagato above 0, acconto 1) or a final
// payment of the full-payment window (an amount paid, of any sign, acconto
// 0, kind "Pagamento", naming an item). The immediate payment written with
// an expense names no item and is not one.
bool EPagamentoDiPartita(const DatiScadenzaFornitore& riga);

// What is left to pay on an item: its amount due less its payments, never
// past zero: payments beyond the amount leave nothing to pay, not a sum to
// pay back. A credit (a negative amount due) stays what it is.
Currency ResiduoPartita(Currency dovuto, Currency pagato);

// One item against the ledger: its amount due and every payment of it, on
// account or final.
struct ContoPartita {
    Currency dovuto;
    Currency pagato;
    // The amount due less the payments, with its sign: below zero when the
    // item was paid beyond its amount (the list of unpaid items shows it so).
    Currency Scoperto() const { return dovuto - pagato; }
    // What a payment of the item pays (ResiduoPartita): what the payment
    // windows list and pay, and what a cancelled payment leaves owed.
    Currency Residuo() const { return ResiduoPartita(dovuto, pagato); }
};

// The payments of the items of a ledger: for each supplier's code followed
// by the paid item's key, the sum of its payments (EPagamentoDiPartita),
// each amount converted before it is added. Fed row by row, so that one scan
// of sf serves every item.
class PagamentiPartite {
public:
    void Aggiungi(const DatiScadenzaFornitore& riga);
    Currency Di(const std::string& codice_fornitore, const QString& chiave) const;
    // The item `chiave` (its row `voce`) with its payments.
    ContoPartita Conto(const QString& chiave, const DatiScadenzaFornitore& voce) const;

private:
    std::unordered_map<std::string, Currency> somme_;
};

// An open item: unpaid (pagata 0) with an amount due, whatever its kind,
// with what is left to pay (ResiduoPartita).
struct PartitaAperta {
    QString chiave;
    DatiScadenzaFornitore riga;
    Currency dovuto;
    Currency pagato; // every payment of the item, on account or final
    Currency residuo;
};

// The supplier's open items in ledger order.
std::vector<PartitaAperta> PartiteAperteDa(const std::vector<RigaLedger>& righe);
std::vector<PartitaAperta> PartiteAperte(const QString& codice);

// Totals due and paid of one supplier, every row counted whatever its kind,
// date or flags.
struct TotaliFornitore {
    Currency dovuto;
    Currency pagato;
};
// The totals of every supplier named in sf, from one scan of the archive
// open on `handle` (read in primary-key order). The key is the supplier's
// code as stored.
std::unordered_map<std::string, TotaliFornitore> TotaliPerFornitore(int32_t handle);

// ---- Texts -------------------------------------------------------------------------------

// Amount patterns of the period's currency: list columns "###,###,###" or
// "###,##0.00", totals "###,###,##0" or "###,##0.00".
QString ModelloColonnaFornitori();
QString ModelloTotaleFornitori();
// A stored "yyyymmdd" as "dd/mm/yyyy".
QString DataFornitori(const std::string& data);
// An amount right-aligned in `larghezza` characters, blanks when zero; the
// figure is never cut: a wider one makes the line grow.
QString ImportoColonnaFornitori(double importo, int larghezza, const QString& modello);
// The last eight characters of a list line: the key of its row.
QString ChiaveRigaFornitori(const QString& riga);

} // namespace zp
