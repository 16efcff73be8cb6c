// Each building's value in every allocation table of a condominium (archive
// "ted", keyed by the building code "01".."99"), for the supercondominium
// split of an amount among the buildings.
#pragma once

#include <array>
#include <string>

namespace zp {

struct DatiRipartizioneEdificio {
    static constexpr const char* layout = "A901#,$,#";
    static constexpr int lunghezza_chiave = 2;
    static constexpr int opzioni = 0;

    std::array<double, 901> valori_tabelle{}; // value in table t at index t
    std::string riserva2;
    double riserva3 = 0.0;

    template <class V> void campi(V& v)
    {
        v(valori_tabelle);
        v(riserva2);
        v(riserva3);
    }
};

extern DatiRipartizioneEdificio rec_ted;
extern DatiRipartizioneEdificio recw_ted;

} // namespace zp
