#pragma once
#include "storage/RecordIO.h"

namespace zp {

// The totals of the period's cash journal (archive "cas", one record with
// the key "1"). The cash on hand itself is the account "Cassa contante".
struct DatiCassa {
    static constexpr const char* layout = "#,#,#";
    double saldo_movimenti = 0;  // sum of dare - avere over the journal "mca"
    double saldo_precedente = 0; // balance brought forward; the journal's running balance starts here
    double riserva3 = 0;

    template <class V> void campi(V& v) { v(saldo_movimenti); v(saldo_precedente); v(riserva3); }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiCassa rec_cas, recw_cas;

} // namespace zp
