#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A reserve fund of the period (archive "fon", keyed by its description).
// The fund's balance is saldo_precedente + saldo_movimenti.
struct DatiFondo {
    static constexpr const char* layout = "x30$,#,#,#,$";
    std::string descrizione;     // name of the fund, equal to the key; index 1
    double saldo_movimenti = 0;  // sum of dare - avere over the fund's movements
    double saldo_precedente = 0; // balance brought forward from the previous period
    double riserva4 = 0;
    std::string riserva5;

    template <class V> void campi(V& v)
    {
        v(descrizione); v(saldo_movimenti); v(saldo_precedente); v(riserva4); v(riserva5);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiFondo rec_fon, recw_fon;

} // namespace zp
