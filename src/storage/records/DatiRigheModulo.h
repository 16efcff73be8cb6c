#pragma once
#include "storage/RecordIO.h"

#include <cstdio>

namespace zp {

// What a column of the central block prints (tipo_contenuto).
inline constexpr int16_t ContenutoColonna_Dati = 1;  // the data of its field code
inline constexpr int16_t ContenutoColonna_Testo = 2; // its fixed text

// A column of the central block of due-date lines of a visual print form
// (archive "modulo2r", global, keyed by the form's name followed by the
// column number "01" to "30").
struct DatiRigheModulo {
    static constexpr const char* layout = "%,#,$,$,%,%,%,#,$,#,%,$,$,$,$,#";
    int16_t riserva1 = 0;         // the column's number is in the key
    double larghezza = 0;         // column width, cm
    std::string carattere;        // font name
    std::string dimensione;       // font size, as text
    int16_t grassetto = 0;
    int16_t sottolineato = 0;
    int16_t corsivo = 0;
    double colore_carattere = 0;
    std::string allineamento;     // one of the Allineamento_* names of the boxes
    double colore = 0;            // colour given to the column's printed cells
    int16_t tipo_contenuto = 0;   // ContenutoColonna_*
    std::string codice;           // field code "[nn]"
    std::string testo;            // fixed text
    std::string riserva14;
    std::string riserva15;
    double riserva16 = 0;

    // The key of column colonna (1 to 30) of the form nome.
    static std::string chiave(const std::string& nome, int colonna)
    {
        char cifre[16];
        std::snprintf(cifre, sizeof cifre, "%02d", colonna);
        return nome + cifre;
    }

    template <class V> void campi(V& v)
    {
        v(riserva1); v(larghezza); v(carattere); v(dimensione); v(grassetto);
        v(sottolineato); v(corsivo); v(colore_carattere); v(allineamento); v(colore);
        v(tipo_contenuto); v(codice); v(testo); v(riserva14); v(riserva15); v(riserva16);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiRigheModulo rec_modulo2r, recw_modulo2r;

} // namespace zp
