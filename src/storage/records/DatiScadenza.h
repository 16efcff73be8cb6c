// The owners' and tenants' ledger of a period (archive "sd"), keyed by an
// 8-digit number from the counter "sd": rows due and the payment rows that
// name the row they pay.
#pragma once

#include <cstdint>
#include <string>

namespace zp {

// Kind of a ledger row (DatiScadenza::tipo).
enum TipoScadenza : int16_t {
    TipoScadenza_RataPreventivo = 1,
    TipoScadenza_RataStraordinario = 2,
    TipoScadenza_Addebito = 3,
    TipoScadenza_Pagamento = 4,
    TipoScadenza_Manuale = 5,
    TipoScadenza_Accredito = 6,
    TipoScadenza_SaldoPrecedenteProprietario = 7,
    TipoScadenza_SaldoPrecedenteInquilino = 8,
    // Added to the kind of a row netted against a previous-period credit
    // (11 to 18), which takes it out of every open amount.
    TipoScadenza_Compensata = 10,
};

// True for a row netted against a previous-period credit (kind 11 or more),
// which every list and total of open amounts leaves out.
inline bool ScadenzaCompensata(int16_t tipo)
{
    return tipo > TipoScadenza_Compensata;
}

// Who a ledger row or a registration concerns (DatiScadenza::soggetto,
// DatiMovimento::soggetto).
enum TipoPagante : int16_t {
    TipoPagante_Proprietario = 1,
    TipoPagante_Inquilino = 2,
    TipoPagante_NuovoProprietario = 3,
    TipoPagante_NuovoInquilino = 4,
};

struct DatiScadenza {
    static constexpr const char* layout =
        "x8$,x5$,x13$,x5$,x13$,$,%,%,#,#,$,$,$,$,%,%,%,$,$,$,#,#,#";
    static constexpr int lunghezza_chiave = 8;
    static constexpr int opzioni = 0;

    std::string data;              // due date, or date of payment; index 1
    std::string codice_nominativo; // "pp" key; index 2
    std::string nominativo_data;   // codice_nominativo + data; index 3
    std::string codice_unita;      // "edi" key; index 4
    std::string unita_data;        // codice_unita + data; index 5
    std::string descrizione;
    int16_t tipo = 0;     // TipoScadenza
    int16_t soggetto = 0; // TipoPagante
    double addebito = 0.0;  // amount due
    double accredito = 0.0; // amount paid or credited
    std::string data_scadenza;  // yyyymmdd on rows due; empty on payments
    std::string data_pagamento; // yyyymmdd
    std::string riferimento_straordinario; // "bs" key of its extraordinary budget
    std::string numero_movimento;          // "mc" key that produced a charge
    int16_t saldata = 0;        // 1 = nothing more to collect
    int16_t interessi_mora = 0; // 1 = late-payment interest charge
    int16_t riserva17 = 0;
    std::string numero_rata_pagata; // on a payment row: the key it pays
    std::string riserva19;
    std::string riserva20;
    double acconto = 0.0; // 1.0 = partial payment
    // The carried mark: 1.0 on an opening due or credit a consolidation
    // carried in (kinds 7 and 8, then 17 and 18); 0 on every row entered in
    // the period itself, and on rows of older files.
    double riserva22 = 0.0;
    double riserva23 = 0.0;

    template <class V> void campi(V& v)
    {
        v(data);
        v(codice_nominativo);
        v(nominativo_data);
        v(codice_unita);
        v(unita_data);
        v(descrizione);
        v(tipo);
        v(soggetto);
        v(addebito);
        v(accredito);
        v(data_scadenza);
        v(data_pagamento);
        v(riferimento_straordinario);
        v(numero_movimento);
        v(saldata);
        v(interessi_mora);
        v(riserva17);
        v(numero_rata_pagata);
        v(riserva19);
        v(riserva20);
        v(acconto);
        v(riserva22);
        v(riserva23);
    }
};

extern DatiScadenza rec_sd;
extern DatiScadenza recw_sd;
// Read buffer of the second position on "sd" (arch_sd2).
extern DatiScadenza rec_sd2;

// Copies every field of rec_sd into recw_sd.
void Copia_record_sd();

} // namespace zp
