#pragma once
#include "storage/RecordIO.h"

#include <cstdio>

namespace zp {

// Part of the form a box belongs to (posizione): the head is drawn before
// the central block of due-date lines, the tail after it.
inline constexpr int16_t PosizioneCampo_Testa = 1;
inline constexpr int16_t PosizioneCampo_Coda = 2;
// What a box prints (tipo_contenuto).
inline constexpr int16_t ContenutoCampo_Dati = 1;  // the data of its field code
inline constexpr int16_t ContenutoCampo_Testo = 2; // its fixed text
// Borders of a box (bordi).
inline constexpr const char* BordiCampo_Nessuno = "Nessuno";
inline constexpr const char* BordiCampo_Tutti = "Tutti";
inline constexpr const char* BordiCampo_InBasso = "In basso";
inline constexpr const char* BordiCampo_InAlto = "In alto";
inline constexpr const char* BordiCampo_InAltoBasso = "In alto/basso";
// Alignment of a box or of a column of the central block (allineamento).
inline constexpr const char* Allineamento_Sinistra = "Sinistra";
inline constexpr const char* Allineamento_Destra = "Destra";
inline constexpr const char* Allineamento_Centro = "Centro";
inline constexpr const char* Allineamento_Giustificato = "Giustif.";
// Most boxes of one visual form.
inline constexpr int16_t CampiModuloMassimi = 999;

// A positioned box of a visual print form (archive "modulo2c", global,
// keyed by the form's name followed by the box number "001" to "999").
struct DatiCampoModulo {
    static constexpr const char* layout =
        "%,%,%,#,#,#,#,$,$,%,%,%,#,$,$,#,#,%,%,$,$,$,#,#,#,#,#,#,$,$,#";
    int16_t numero = 0;          // box number, 1 to n, renumbered at every save
    int16_t definito = 0;        // 1 = defined; only defined boxes are drawn and printed
    int16_t posizione = 0;       // PosizioneCampo_*
    double x = 0;                // left edge, cm
    double y = 0;                // top edge, cm
    double larghezza = 0;        // cm
    double altezza = 0;          // cm
    std::string carattere;       // font name
    std::string dimensione;      // font size, as text
    int16_t grassetto = 0;
    int16_t sottolineato = 0;
    int16_t corsivo = 0;
    double colore_carattere = 0;
    std::string bordi;           // BordiCampo_*
    std::string allineamento;    // Allineamento_*
    double colore_bordo = 0;
    double colore_sfondo = 0;
    int16_t tipo_contenuto = 0;  // ContenutoCampo_*
    int16_t immagine = 0;        // 1 = the box shows a picture
    std::string file_immagine;   // picture file in the folder "ImmaginiModuli"
    std::string codice;          // field code "[nn]"
    std::string testo;           // fixed text
    double riserva23 = 0;
    double riserva24 = 0;
    double riserva25 = 0;
    double riserva26 = 0;
    double riserva27 = 0;
    double riserva28 = 0;
    std::string riserva29;
    std::string riserva30;
    double riserva31 = 0;

    // The key of box numero (1 to 999) of the form nome.
    static std::string chiave(const std::string& nome, int numero)
    {
        char cifre[16];
        std::snprintf(cifre, sizeof cifre, "%03d", numero);
        return nome + cifre;
    }

    template <class V> void campi(V& v)
    {
        v(numero); v(definito); v(posizione); v(x); v(y); v(larghezza); v(altezza);
        v(carattere); v(dimensione); v(grassetto); v(sottolineato); v(corsivo);
        v(colore_carattere); v(bordi); v(allineamento); v(colore_bordo);
        v(colore_sfondo); v(tipo_contenuto); v(immagine); v(file_immagine);
        v(codice); v(testo); v(riserva23); v(riserva24); v(riserva25);
        v(riserva26); v(riserva27); v(riserva28); v(riserva29); v(riserva30);
        v(riserva31);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiCampoModulo rec_modulo2c, recw_modulo2c;

} // namespace zp
