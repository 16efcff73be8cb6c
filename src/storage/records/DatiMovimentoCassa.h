#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A row of the cash journal (archive "mca", key "00000000" from the counter
// "mca"): every amount received or paid through a registration, a receipt or
// a supplier payment, in cash or through an account. Rows are inserted and
// deleted, never rewritten.
struct DatiMovimentoCassa {
    static constexpr const char* layout = "x8$,$,#,#,$,$,#,#";
    std::string data;         // "yyyymmdd"; index 1
    std::string descrizione;
    double dare = 0;          // money in
    double avere = 0;         // money out
    std::string riserva5;
    std::string riserva6;
    double riserva7 = 0;
    double riserva8 = 0;

    template <class V> void campi(V& v)
    {
        v(data); v(descrizione); v(dare); v(avere); v(riserva5); v(riserva6);
        v(riserva7); v(riserva8);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiMovimentoCassa rec_mca, recw_mca;

} // namespace zp
