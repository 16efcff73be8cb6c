#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A line of the period's ordinary budget (archive "bp", key: the line's
// position "00000", "00001", ... without gaps). Saving the budget deletes
// the old lines up to the first missing key and writes them all again.
struct DatiRigaPreventivo {
    static constexpr const char* layout = "$,$,#,$,#,$";
    std::string descrizione;
    std::string voce_spesa;   // key of the expense item in "spe"
    double importo = 0;
    std::string edificio;     // "01".. for an item split within one building; empty otherwise
    double riserva5 = 0;
    std::string riserva6;

    template <class V> void campi(V& v)
    {
        v(descrizione); v(voce_spesa); v(importo); v(edificio); v(riserva5); v(riserva6);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiRigaPreventivo rec_bp, recw_bp;

} // namespace zp
