#pragma once
#include "storage/RecordIO.h"

namespace zp {

// Paper of a text-grid form (tipo_carta).
inline constexpr int16_t TipoCarta_FoglioSingolo = 1;
inline constexpr int16_t TipoCarta_ModuloContinuo = 2; // page height lunghezza_cm x 567 twips
// Orientation of a text-grid form (orientamento).
inline constexpr int16_t OrientamentoModulo_Verticale = 1;
inline constexpr int16_t OrientamentoModulo_Orizzontale = 2;

// A text-grid print form (archive "modulo", global, keyed by the form's
// name): lines of text with field codes ("[nn]") that printing replaces by
// data. Line i of the form is element i (1 to 200) of the line arrays.
struct DatiModulo {
    static constexpr const char* layout = "%,%,%,#,%,A201$,A201#,A201%,%,$,$,$,$,#,#,#";
    int16_t colonne = 0;       // characters per line
    int16_t righe = 0;         // lines of the form
    int16_t tipo_carta = 0;    // TipoCarta_*
    double lunghezza_cm = 0;   // length of the form in centimetres
    int16_t orientamento = 0;  // OrientamentoModulo_*
    std::array<std::string, 201> righe_testo{};  // text of line i
    std::array<double, 201> dimensioni_riga{};   // font size of line i
    std::array<int16_t, 201> grassetto_riga{};   // 1 = line i bold
    int16_t riserva9 = 0;
    std::string riserva10;
    std::string riserva11;
    std::string riserva12;
    std::string riserva13;
    double riserva14 = 0;
    double riserva15 = 0;
    double riserva16 = 0;

    template <class V> void campi(V& v)
    {
        v(colonne); v(righe); v(tipo_carta); v(lunghezza_cm); v(orientamento);
        v(righe_testo); v(dimensioni_riga); v(grassetto_riga); v(riserva9);
        v(riserva10); v(riserva11); v(riserva12); v(riserva13);
        v(riserva14); v(riserva15); v(riserva16);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiModulo rec_modulo, recw_modulo;

} // namespace zp
