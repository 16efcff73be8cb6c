#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A movement of a reserve fund (archive "mfo", key "00000000" from the
// counter "mfo"). Rows are inserted and deleted, never rewritten; each
// insert adds dare - avere to the fund's saldo_movimenti.
struct DatiMovimentoFondo {
    static constexpr const char* layout = "x30$,x8$,x38$,$,#,#,#,$";
    std::string descrizione_fondo; // key of the fund in "fon"; index 1
    std::string data;              // "yyyymmdd"; index 2
    std::string fondo_data;        // descrizione_fondo immediately followed by data; index 3
    std::string descrizione;
    double dare = 0;               // paid into the fund
    double avere = 0;              // taken from the fund
    double riserva7 = 0;
    std::string riserva8;

    // The key of index 3: the fund's description immediately followed by the
    // date (no padding between them), so that a fund's movements come in
    // date order after the description.
    static std::string fondoData(const std::string& descrizione_fondo, const std::string& data)
    {
        return descrizione_fondo + data;
    }

    template <class V> void campi(V& v)
    {
        v(descrizione_fondo); v(data); v(fondo_data); v(descrizione); v(dare); v(avere);
        v(riserva7); v(riserva8);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiMovimentoFondo rec_mfo, recw_mfo;

} // namespace zp
