// What the suppliers' views and prints compute: the walk of a supplier's
// statement (card and printed statement), the unpaid items between two
// dates with what is left to pay on each, the payment situation of every
// supplier of a period and of every condominium, the yearly amounts due, and
// the printed documents of the statement, the unpaid list, the situation
// and the supplier list.
//
// Every computation reads each archive once, whatever the number of
// suppliers: the ledger is scanned once and its rows are gathered by
// supplier. Amounts are summed as Currency, each stored amount converted
// before it is added.
#pragma once

#include "platform/Currency.h"
#include "suppliers/Fornitori.h"
#include "treasury/RigheTesoreria.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zp {

class CondominiNonLetti;

// ---- The statement walk (card and printed statement) --------------------------------------------

struct EstrattoFornitore {
    std::vector<RigaLedger> righe; // the rows shown, in ledger order
    Currency saldo;                // amounts paid less amounts due
};

// The supplier's rows up to `limite` ("yyyymmdd"; empty: every row). A row
// dated after the limit is left out and the walk goes on, so that the rows
// filed after it (a full payment dated later stands among the rows of the
// item it pays) are still shown when dated up to the limit.
EstrattoFornitore PercorriEstratto(const std::vector<RigaLedger>& righe, const QString& limite);

// The card's caption: "Totale a debito:" when more was paid than due (the
// supplier owes), "Totale a credito:" otherwise, a zero balance included.
QString DidascaliaSchedaFornitore(Currency saldo);
// The card's balance without its sign, "###,###,##0" or "###,##0.00".
QString ImportoSchedaFornitore(Currency saldo);

// The printed statement's total line: "Totale a credito: " when the balance
// is below 0, else "Totale a debito: ", followed by the balance without
// sign.
QString TotaleEstrattoFornitore(Currency saldo);
// One line of the printed statement: date, description in 40 characters,
// amount paid and amount due right-aligned in 12 each (blank when zero);
// a wider figure is printed whole and the line grows.
QString RigaEstrattoFornitore(const DatiScadenzaFornitore& riga);
inline const QString IntestazioneEstrattoFornitore =
    QStringLiteral("Data       Descrizione                                     Dare       Avere  ");

// The printed statement: the administrator's heading (first page), the
// condominium, "ESTRATTO CONTO: " and the name, the column heading, the
// rows with a page break after righe_pagina lines (counted from 9, no
// heading on the following pages), an empty line and the total.
Documento DocumentoEstrattoFornitore(const QString& nominativo, const EstrattoFornitore& estratto);

// ---- Unpaid items ---------------------------------------------------------------------------------

struct ScadenzaNonPagata {
    QString chiave;
    std::string data;      // "yyyymmdd"
    QString fornitore;     // the supplier's name, empty when he is missing
    Currency residuo;      // the amount due less its payments (ContoPartita::Scoperto)
    QString descrizione;
};

struct ElencoNonPagate {
    std::vector<ScadenzaNonPagata> voci; // by date
    Currency totale;                      // sum of the residuals (signed)
};

// The unpaid items dated from `dal` to `al` ("yyyymmdd", both included):
// pagata 0, an amount due, and a residual other than 0.
ElencoNonPagate ScadenzeNonPagate(const QString& dal, const QString& al);

// The grid cells of an item: date, supplier, residual, description.
QStringList CelleNonPagata(const ScadenzaNonPagata& voce);
// The total as shown and printed: its absolute value.
QString TotaleNonPagate(Currency totale);
// The printed list.
Documento DocumentoNonPagate(const ElencoNonPagate& elenco);

// ---- Payment situation ---------------------------------------------------------------------------

struct SituazioneFornitore {
    QString codice;
    QString nominativo;
    Currency dovuto, pagato;
    Currency saldo() const { return dovuto - pagato; }
};

struct SituazionePagamenti {
    std::vector<SituazioneFornitore> righe; // suppliers with movements, in name order
    Currency dovuto, pagato;
    Currency saldo() const { return dovuto - pagato; }
};

// The situation of the suppliers of ff (open on `ff`) from the ledger
// open on `sf`: one scan of each.
SituazionePagamenti SituazionePagamentiArchivi(int32_t ff, int32_t sf);
// The same for the current period.
SituazionePagamenti SituazionePagamentiFornitori();

// An amount of the situations, "###,##0.00" whatever the currency.
QString ImportoSituazione(Currency importo);
// The printed situation.
Documento DocumentoSituazionePagamenti(const SituazionePagamenti& situazione);

// One row of the general situation.
struct RigaSituazioneGenerale {
    QString nominativo;
    QString dovuto, pagato, saldo; // formatted
    QString condominio;
    bool rosso = false;            // the balance is above 0
};
// The situation of every condominium of the registry (a blank description
// included) at its last period, sorted by supplier name (ordinal
// comparison; equal names keep the order of the condominiums and of the
// suppliers). A condominium that cannot be read (no period that stands, or
// an archive of its last period that does not open) gives no row and goes
// into `non_letti` (when given), which the caller tells. The registry's
// read buffer holds the current condominium again afterwards.
std::vector<RigaSituazioneGenerale> SituazioneGeneralePagamenti(CondominiNonLetti* non_letti = nullptr);

// ---- Yearly amounts ---------------------------------------------------------------------------------

struct FatturatoFornitore {
    QString codice;
    DatiFornitore fornitore;
    Currency importo;
};
// The suppliers of the current period whose amounts due dated in `anno`
// (the first four characters of the date) add up to more than `soglia`, in
// name order; `altra_gestione` ("01".."99", or empty) adds the rows of that
// period of the condominium (nothing when its ledger cannot be opened).
std::vector<FatturatoFornitore> FornitoriOltre(const QString& anno, Currency soglia, const QString& altra_gestione);

// ---- The supplier list ---------------------------------------------------------------------------------

// The nine columns of the list, in order, and which of them are chosen.
using ColonneElencoFornitori = std::array<bool, 9>;
QString IntestazioneElencoFornitori(const ColonneElencoFornitori& colonne);
QString RigaElencoFornitori(const DatiFornitore& f, const ColonneElencoFornitori& colonne);
QStringList IntestazioniFoglioFornitori(const ColonneElencoFornitori& colonne);
QStringList CelleFoglioFornitori(const DatiFornitore& f, const ColonneElencoFornitori& colonne);
// Every supplier in name order.
std::vector<DatiFornitore> FornitoriInOrdine();
Documento DocumentoElencoFornitori(const std::vector<DatiFornitore>& fornitori, const ColonneElencoFornitori& colonne);

// The administrator's heading of a print's first page, when the settings
// ask for it: the non-empty heading lines and an empty line.
void IntestazioneAmministratore(Documento& documento);

} // namespace zp
