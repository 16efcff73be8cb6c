#pragma once
#include "storage/RecordIO.h"

namespace zp {

// Page orientation chosen in the visual form designer (orientamento).
inline constexpr int16_t OrientamentoModuloVisuale_Verticale = 1;
inline constexpr int16_t OrientamentoModuloVisuale_Orizzontale = 2;
// Borders of the cells of the central block (bordi_righe).
inline constexpr const char* BordiRighe_Nessuno = "Nessuno";
inline constexpr const char* BordiRighe_Tutti = "Tutti";
inline constexpr const char* BordiRighe_Righe = "Righe";
inline constexpr const char* BordiRighe_Colonne = "Colonne";
// Size limits of the central block of due-date lines.
inline constexpr int16_t RigheModuloVisualeMassime = 100;
inline constexpr int16_t ColonneModuloVisualeMassime = 30;

// The header of a visual print form (archive "modulo2", global, keyed by the
// form's name): the central block of due-date lines. The form's boxes are in
// "modulo2c" and the block's columns in "modulo2r".
struct DatiModuloVisuale {
    static constexpr const char* layout = "%,%,#,#,$,#,%,$,$,#";
    int16_t righe = 0;               // due-date lines one copy prints
    int16_t colonne = 0;             // columns of the central block
    double x_righe = 0;              // left edge of the block, cm
    double y_righe = 0;              // top edge of the block, cm
    std::string bordi_righe;         // BordiRighe_*
    double colore_bordo_righe = 0;   // border colour
    int16_t orientamento = 0;        // OrientamentoModuloVisuale_*
    std::string riserva8;
    std::string riserva9;
    double riserva10 = 0;

    template <class V> void campi(V& v)
    {
        v(righe); v(colonne); v(x_righe); v(y_righe); v(bordi_righe);
        v(colore_bordo_righe); v(orientamento); v(riserva8); v(riserva9); v(riserva10);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiModuloVisuale rec_modulo2, recw_modulo2;

} // namespace zp
