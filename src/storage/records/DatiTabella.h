// Allocation tables of a condominium (archive "tab"), keyed by the table's
// number "001".."900", which is also its index in the units' and buildings'
// table values.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace zp {

// Kind of an allocation table (DatiTabella::tipo).
enum TipoTabella : int16_t {
    TipoTabella_Millesimale = 1, // split in proportion to the units' values
    TipoTabella_Percentuale = 2, // the same, values being percentages
    TipoTabella_MetriQuadrati = 3, // the same, values being square metres
    TipoTabella_Persone = 4,     // in proportion to DatiUnita::numero_persone
    TipoTabella_Contatori = 5,   // values are meter readings
    TipoTabella_Mista = 6,       // a fixed share in equal parts, the rest by a base table
};

// The label the list of tables shows for a kind ("Millesimale", ...,
// "Mista"); an empty text for a value outside 1 to 6.
QString EtichettaTipoTabella(int16_t tipo);

struct DatiTabella {
    static constexpr const char* layout = ",X30$,%,#,$,%,#,$,$,#,#,";
    static constexpr int lunghezza_chiave = 3;
    static constexpr int opzioni = 0;

    std::string descrizione;  // index 1, unique
    int16_t tipo = 0;         // TipoTabella
    double quota_fissa = 0.0; // mixed tables: percent split in equal parts
    std::string tabella_base; // mixed tables: "000" key of the base table
    int16_t riserva5 = 0;
    double riserva6 = 0.0;
    std::string riserva7;
    std::string riserva8;
    double riserva9 = 0.0;
    double riserva10 = 0.0;

    template <class V> void campi(V& v)
    {
        v(descrizione);
        v(tipo);
        v(quota_fissa);
        v(tabella_base);
        v(riserva5);
        v(riserva6);
        v(riserva7);
        v(riserva8);
        v(riserva9);
        v(riserva10);
    }
};

extern DatiTabella rec_tab;
extern DatiTabella recw_tab;

} // namespace zp
