#pragma once
#include "storage/RecordIO.h"

namespace zp {

// Most lines an extraordinary budget holds ("Non si possono registrare più
// di 20 voci"): they fill the slots 0 to 19 of the record's 21 slots.
inline constexpr int16_t VociStraordinarioMassime = 20;

// An extraordinary budget of the period (archive "bs", keyed by its
// description). A slot whose amount is 0.0 holds no line.
struct DatiStraordinario {
    static constexpr const char* layout = "x30$,%,A21$,A21#,A21$,%,%,%,$,#,#,A20$";
    std::string descrizione;               // equal to the key; index 1
    int16_t definitivo = 0;                // 1 = instalments generated definitively
    std::array<std::string, 21> voci_spesa{}; // expense item ("spe" key) of each slot
    std::array<double, 21> importi{};      // amount of each slot
    std::array<std::string, 21> edifici{}; // building code of each slot, for a line within one building
    int16_t numero_rate = 0;               // 1 to 12, set by the generation
    int16_t rate_uguali = 0;               // 1 equal instalments, 0 by percentages
    int16_t arrotondamento = 0;            // 1 = instalments rounded
    std::string riserva9;
    double riserva10 = 0;
    double riserva11 = 0;
    // The archive is created with 20 elements here, so the record holds 20.
    std::array<std::string, 20> riserva12{};

    template <class V> void campi(V& v)
    {
        v(descrizione); v(definitivo); v(voci_spesa); v(importi); v(edifici);
        v(numero_rate); v(rate_uguali); v(arrotondamento); v(riserva9);
        v(riserva10); v(riserva11); v(riserva12);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiStraordinario rec_bs, recw_bs;

} // namespace zp
