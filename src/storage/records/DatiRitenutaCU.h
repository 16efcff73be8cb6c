#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A withholding-tax registration of the condominium in the current form, the
// one the "Certificazione Unica" is made from (archive "Kra", letter case
// included; key "00000000" from the counter "mra").
struct DatiRitenutaCU {
    static constexpr const char* layout =
        "x8$,x5$,x13$,$,#,#,#,$,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,$,$,$,$,$,$";
    std::string data;             // date of the payment, "yyyymmdd"; index 1
    std::string codice_fornitore; // key of the supplier in "ff"; index 2
    std::string fornitore_data;   // codice_fornitore followed by data; index 3
    std::string causale;          // payment reason code: a letter, or "L1", "M1", "O1", "V1"
    double lordo = 0;             // gross amount paid
    double non_soggette_regime = 0; // sums not subject by agreed regime
    double altre_non_soggette = 0;  // other sums not subject
    std::string codice_altre_non_soggette; // "1", "2" or "3"
    double imponibile = 0;        // lordo - non_soggette_regime - altre_non_soggette
    double ritenuta = 0;          // withholding tax
    double riserva11 = 0, riserva12 = 0, riserva13 = 0, riserva14 = 0, riserva15 = 0;
    double riserva16 = 0, riserva17 = 0, riserva18 = 0, riserva19 = 0, riserva20 = 0;
    double riserva21 = 0, riserva22 = 0, riserva23 = 0, riserva24 = 0, riserva25 = 0;
    double riserva26 = 0, riserva27 = 0, riserva28 = 0, riserva29 = 0, riserva30 = 0;
    double riserva31 = 0, riserva32 = 0, riserva33 = 0;
    std::string riserva34, riserva35, riserva36, riserva37, riserva38, riserva39;

    // The key of index 3: the 5-digit supplier code followed by the date.
    static std::string fornitoreData(const std::string& codice_fornitore, const std::string& data)
    {
        return codice_fornitore + data;
    }

    template <class V> void campi(V& v)
    {
        v(data); v(codice_fornitore); v(fornitore_data); v(causale); v(lordo);
        v(non_soggette_regime); v(altre_non_soggette); v(codice_altre_non_soggette);
        v(imponibile); v(ritenuta);
        v(riserva11); v(riserva12); v(riserva13); v(riserva14); v(riserva15);
        v(riserva16); v(riserva17); v(riserva18); v(riserva19); v(riserva20);
        v(riserva21); v(riserva22); v(riserva23); v(riserva24); v(riserva25);
        v(riserva26); v(riserva27); v(riserva28); v(riserva29); v(riserva30);
        v(riserva31); v(riserva32); v(riserva33);
        v(riserva34); v(riserva35); v(riserva36); v(riserva37); v(riserva38); v(riserva39);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiRitenutaCU rec_Kra, recw_Kra;

} // namespace zp
