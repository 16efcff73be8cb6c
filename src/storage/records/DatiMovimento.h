// The registrations of a period (archive "mc"), keyed by an 8-digit number
// from the counter "mc". A registration keeps the keys of the ledger and
// treasury rows written with it; it is only inserted and deleted.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace zp {

// Kind of a registration (DatiMovimento::tipo). No operation writes 2.
enum TipoMovimento : int16_t {
    TipoMovimento_SpesaDaRipartire = 1,
    TipoMovimento_SpesaIndividuale = 3,
    TipoMovimento_SpesaIndividualeCollettiva = 4,
    TipoMovimento_Incasso = 5,
    TipoMovimento_IncassoAcconto = 6,
    TipoMovimento_AccreditoDaRipartire = 7,
    TipoMovimento_AccreditoIndividuale = 8,
    TipoMovimento_UtilizzoFondo = 9,
};

// The label the lists of registrations show for a kind; 2 shows
// "Accredito da ripartire" as 7 does; any value outside 1 to 9 an empty text.
QString EtichettaTipoMovimento(int16_t tipo);

struct DatiMovimento {
    static constexpr const char* layout =
        "x8$,x30$,x38$,x5$,x5$,x20$,$,%,%,%,%,#,#,$,$,$,$,$,$,$,$,$,#,#";
    static constexpr int lunghezza_chiave = 8;
    static constexpr int opzioni = 0;

    std::string data;              // yyyymmdd; index 1
    std::string voce_spesa;        // "spe" key; empty on receipts; index 2
    std::string voce_data;         // voce_spesa followed by data; index 3
    std::string codice_nominativo; // "pp" key; index 4
    std::string codice_fornitore;  // "ff" key; index 5
    std::string codice_unita;      // "edi" key; index 6
    std::string descrizione;
    int16_t tipo = 0;      // TipoMovimento
    int16_t pagata = 0;    // 1 = paid when registered
    int16_t riserva10 = 0;
    int16_t soggetto = 0;  // TipoPagante of the person; 0 when none
    double dare = 0.0;     // amount received or credited (kinds 5 to 8)
    double avere = 0.0;    // amount of the expense (kinds 1, 3, 4, 9)
    std::string numero_scadenza;        // "sd" row (the owner's part)
    std::string numero_fattura;         // "sf" invoice row
    std::string numero_movimento_conto; // "mcc" movement
    std::string numero_movimento_cassa; // "mca" row
    std::string codice_edificio;        // building of a supercondominium split
    std::string numero_movimento_fondo; // "mfo" movement
    std::string numero_scadenza_bis;    // "sd" row of the tenant's part
    std::string numero_pagamento;       // "sf" payment row
    std::string riserva22;
    double riserva23 = 0.0;
    double riserva24 = 0.0;

    template <class V> void campi(V& v)
    {
        v(data);
        v(voce_spesa);
        v(voce_data);
        v(codice_nominativo);
        v(codice_fornitore);
        v(codice_unita);
        v(descrizione);
        v(tipo);
        v(pagata);
        v(riserva10);
        v(soggetto);
        v(dare);
        v(avere);
        v(numero_scadenza);
        v(numero_fattura);
        v(numero_movimento_conto);
        v(numero_movimento_cassa);
        v(codice_edificio);
        v(numero_movimento_fondo);
        v(numero_scadenza_bis);
        v(numero_pagamento);
        v(riserva22);
        v(riserva23);
        v(riserva24);
    }
};

extern DatiMovimento rec_mc;
extern DatiMovimento recw_mc;

} // namespace zp
