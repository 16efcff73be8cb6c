// The suppliers' ledger of a period (archive "sf"), keyed by an 8-digit number
// from the counter "sf": invoices, due dates, previous balances and payments.
#pragma once

#include <cstdint>
#include <string>

namespace zp {

// Kind of a suppliers' ledger row (DatiScadenzaFornitore::tipo).
enum TipoScadenzaFornitore : int16_t {
    // Written with an expense: the amount due and, when paid at once, its
    // payment row.
    TipoScadenzaFornitore_Fattura = 1,
    TipoScadenzaFornitore_Pagamento = 2,      // payment registered later
    TipoScadenzaFornitore_Manuale = 3,        // manual due date
    TipoScadenzaFornitore_SaldoPrecedente = 4, // "Saldo precedente gestione"
};

struct DatiScadenzaFornitore {
    static constexpr const char* layout = "x8$,x5$,x13$,$,#,#,$,%,%,$,$,#,#,#";
    static constexpr int lunghezza_chiave = 8;
    static constexpr int opzioni = 0;

    std::string data;             // yyyymmdd; index 1
    std::string codice_fornitore; // "ff" key; index 2
    std::string fornitore_data;   // codice_fornitore + data; index 3
    std::string descrizione;
    double importo_pagato = 0.0;  // payment rows
    double importo_dovuto = 0.0;  // rows due
    std::string data_pagamento;   // yyyymmdd; empty while unpaid
    int16_t pagata = 0;           // 1 = settled
    int16_t tipo = 0;             // TipoScadenzaFornitore
    std::string numero_movimento_cassa; // "mca" row of a payment on account
    std::string numero_movimento_conto; // "mcc" movement of a payment on account
    double acconto = 0.0;               // 1.0 = payment on account
    double numero_fattura_pagata = 0.0; // the paid invoice's key as a number
    // The carried mark: 1.0 on a previous balance a consolidation carried in
    // (kind 4); 0 on every row entered in the period itself, and on rows of
    // older files.
    double riserva14 = 0.0;

    template <class V> void campi(V& v)
    {
        v(data);
        v(codice_fornitore);
        v(fornitore_data);
        v(descrizione);
        v(importo_pagato);
        v(importo_dovuto);
        v(data_pagamento);
        v(pagata);
        v(tipo);
        v(numero_movimento_cassa);
        v(numero_movimento_conto);
        v(acconto);
        v(numero_fattura_pagata);
        v(riserva14);
    }
};

extern DatiScadenzaFornitore rec_sf;
extern DatiScadenzaFornitore recw_sf;
// Read buffer of the second position on "sf" (arch_sf2).
extern DatiScadenzaFornitore rec_sf2;

// Copies every field of rec_sf into recw_sf.
void Copia_record_sf();

} // namespace zp
