#pragma once
#include "storage/RecordIO.h"

namespace zp {

// A movement of a bank account (archive "mcc", key "00000000" from the
// counter "mcc"). Movements are inserted and deleted, never rewritten: each
// insert adds dare - avere to the account's saldo_movimenti, each deletion
// takes it away.
struct DatiMovimentoConto {
    static constexpr const char* layout = "x5$,x8$,x13$,$,#,#,$,#,#,$,$";
    std::string codice_conto; // key of the account in "cc"; index 1
    std::string data;         // "yyyymmdd"; index 2
    std::string conto_data;   // codice_conto followed by data; index 3
    std::string descrizione;
    double dare = 0;          // money into the account
    double avere = 0;         // money out of the account
    std::string riserva7;
    double riserva8 = 0;
    double riserva9 = 0;
    std::string riserva10;
    std::string riserva11;

    // The key of index 3: the 5-digit account code followed by the date,
    // so that an account's movements come in date order.
    static std::string contoData(const std::string& codice_conto, const std::string& data)
    {
        return codice_conto + data;
    }

    template <class V> void campi(V& v)
    {
        v(codice_conto); v(data); v(conto_data); v(descrizione); v(dare); v(avere);
        v(riserva7); v(riserva8); v(riserva9); v(riserva10); v(riserva11);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiMovimentoConto rec_mcc, recw_mcc;

} // namespace zp
