#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A withholding-tax registration of the condominium in the earlier form
// (archive "mra", shared by all periods; key "00000000" from the counter
// "mra", which numbers "Kra" too).
struct DatiRitenuta {
    static constexpr const char* layout = "x8$,x5$,x13$,#,#,#,#,#,#,$,$,$";
    std::string data;             // date of the payment, "yyyymmdd"; index 1
    std::string codice_fornitore; // key of the supplier in "ff"; index 2
    std::string fornitore_data;   // codice_fornitore followed by data; index 3
    double imponibile = 0;        // amount subject to withholding
    double non_soggetto = 0;      // amount not subject
    double aliquota = 0;          // rate, percent
    double ritenuta = 0;          // amount withheld
    double importo_corrisposto = 0; // net amount paid
    double riserva9 = 0;
    std::string causale;          // reason of the payment, free text
    std::string riserva11;
    std::string riserva12;

    // The key of index 3: the 5-digit supplier code followed by the date.
    static std::string fornitoreData(const std::string& codice_fornitore, const std::string& data)
    {
        return codice_fornitore + data;
    }

    template <class V> void campi(V& v)
    {
        v(data); v(codice_fornitore); v(fornitore_data); v(imponibile); v(non_soggetto);
        v(aliquota); v(ritenuta); v(importo_corrisposto); v(riserva9); v(causale);
        v(riserva11); v(riserva12);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiRitenuta rec_mra, recw_mra;

} // namespace zp
