// The texts the treasury windows show and print: the lines of the movement
// lists, the rows of the movement grid with their running balance, the lines
// of the situations and the documents and sheets of the movement prints.
//
// Amounts stand right-aligned in columns of fixed width; an amount wider than
// its column is never cut: it is printed whole and its line grows. A
// description longer than its column continues on the following lines of a
// print.
#pragma once

#include "output/PagineReport.h"
#include "platform/Currency.h"
#include "treasury/Tesoreria.h"

#include <QString>
#include <vector>

namespace zp {

// Amount patterns of the period's currency.
QString ModelloColonna(); // list columns: "###,###,###" lire, "###,##0.00" euro
QString ModelloSaldo();   // balances: "###,###,##0" lire, "###,##0.00" euro
QString ModelloStampa();  // printed columns: "#,###,###,###" lire, "#,###,##0.00" euro

// An amount right-aligned in a column of `larghezza`, blanks when it is zero.
QString ColonnaImporto(double valore, int larghezza, const QString& modello);

// A stored date "yyyymmdd" shown as "dd/mm/yyyy".
QString DataMostrata(const QString& data);

// Line of a movement in the fund view and in the cancellation lists: date,
// a blank, the description in 41 characters, dare and avere in 12 each.
QString RigaElencoMovimento(const RigaMovimento& riga);
// The cancellation lists add eight blanks and the row's key, which the last
// eight characters of the line always are.
QString RigaAnnullamento(const RigaMovimento& riga);
// The key of a cancellation line: its last eight characters.
QString ChiaveRigaAnnullamento(const QString& riga);

// --- The movement grid -------------------------------------------------------------------

struct RigaGriglia {
    QString data, descrizione, dare, avere, saldo;
};

// The rows of the grid: the previous-balance row (when the balance is not 0)
// and every movement with the running balance after it.
std::vector<RigaGriglia> GrigliaMovimenti(double saldo_precedente, const std::vector<RigaMovimento>& righe);

// --- The fund view -------------------------------------------------------------------------

struct VistaFondo {
    std::vector<QString> righe; // the lines of List1
    QString saldo_precedente, dare, avere, saldo; // the four value labels
};
VistaFondo CostruisciVistaFondo(double saldo_precedente, const std::vector<RigaMovimento>& righe);

// --- Situations ------------------------------------------------------------------------------

struct VoceSituazione {
    QString descrizione;
    double saldo_precedente = 0;
    double saldo_movimenti = 0;
};
std::vector<VoceSituazione> SituazioneConti(); // every account, in description order
std::vector<VoceSituazione> SituazioneFondi(); // every fund, in description order

// The lines of the list: one per account or fund, the separator, the total.
std::vector<QString> RigheSituazione(const std::vector<VoceSituazione>& voci);

// --- Documents ---------------------------------------------------------------------------------

// A print document as the preview window receives it: paragraphs, and the
// points where a new page starts.
struct ElementoDocumento {
    bool nuova_pagina = false; // start a new page (no text)
    QString testo;
};
using Documento = std::vector<ElementoDocumento>;

// The pages of a list paged by righe_pagina written into a document, each
// line counted as the print settings will print it.
class UscitaDocumento : public PagineReport::Uscita {
public:
    explicit UscitaDocumento(Documento& documento) : documento_(documento) {}
    void Paragrafo(const QString& testo) override;
    void NuovaPagina() override;
    int RigheFoglio() override { return RigheFoglioReport(); }

private:
    Documento& documento_;
};

// The rows of a statement after its heading, already in `documento`, which
// counts `intestazione` lines: a new page when the count passes
// righe_pagina, with no heading, its count starting at 2; a wrapped row
// counts the lines it takes and begins the next page when it would not end
// on this one (ContaRighePagina).
void RigheEstratto(Documento& documento, const QStringList& righe, int intestazione);

// The situation print: the administrator's heading when the settings ask for
// it, the condominium, the period, today's date, then the lines.
Documento DocumentoSituazione(const std::vector<QString>& righe);

enum class TipoStampaMovimenti { Conto, Fondo, Cassa };

struct StampaMovimenti {
    TipoStampaMovimenti tipo = TipoStampaMovimenti::Conto;
    QString nome;                 // the account's or fund's description
    double saldo_precedente = 0;
    QString dal, al;              // range "yyyymmdd" (not for funds)
    std::vector<RigaMovimento> righe; // in date order
};

// Column headings of the movement prints.
QString IntestazioneColonneStampa(TipoStampaMovimenti tipo);

// The document of a movement print, with its page breaks at righe_pagina.
Documento DocumentoMovimenti(const StampaMovimenti& stampa);

// --- Sheets ---------------------------------------------------------------------------------------

struct CellaFoglio {
    int riga = 0, colonna = 0; // from 1
    bool numero = false;
    QString testo;
    double valore = 0;
};

struct DatiFoglio {
    std::vector<CellaFoglio> celle;
    int ultima_riga = 0;  // last row written
    int colonne = 0;      // columns of the heading row (5, or 4 for funds)
    QString formato;      // number format of the sheet: "#.##0,00" or "#.##0"
};
DatiFoglio FoglioMovimenti(const StampaMovimenti& stampa);

} // namespace zp
