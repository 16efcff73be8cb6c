#pragma once
#include "storage/RecordIO.h"

namespace zp {

// State of a work (stato).
inline constexpr int16_t StatoIntervento_Aperto = 0;
inline constexpr int16_t StatoIntervento_Chiuso = 1;

// A work to be done by a supplier (archive "int", global; a new one takes
// the last key plus 1, "00000000").
struct DatiIntervento {
    static constexpr const char* layout = "x8$,$,$,$,$,$,%,$,$,$,$,$,$,%,%,%,%,%,%";
    std::string data_prevista;   // planned date, "yyyymmdd"; index 1
    std::string data_effettuato; // "dd/mm/yyyy" as typed at closing; empty while open
    std::string descrizione;
    std::string note;
    std::string fornitore;       // supplier's name as chosen
    std::string condominio;      // condominium's name as chosen
    int16_t stato = 0;           // StatoIntervento_*
    std::string riserva8, riserva9, riserva10, riserva11, riserva12, riserva13;
    int16_t riserva14 = 0, riserva15 = 0, riserva16 = 0, riserva17 = 0, riserva18 = 0, riserva19 = 0;

    template <class V> void campi(V& v)
    {
        v(data_prevista); v(data_effettuato); v(descrizione); v(note); v(fornitore);
        v(condominio); v(stato);
        v(riserva8); v(riserva9); v(riserva10); v(riserva11); v(riserva12); v(riserva13);
        v(riserva14); v(riserva15); v(riserva16); v(riserva17); v(riserva18); v(riserva19);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiIntervento rec_int, recw_int;

// Copies the read buffer into the write buffer before a work is rewritten
// closed: the seven fields that carry values and the unused ones too, so
// that the rewrite keeps every field it does not change as stored.
void Copia_record_int();

} // namespace zp
