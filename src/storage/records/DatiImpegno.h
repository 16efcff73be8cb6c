#pragma once
#include "storage/RecordIO.h"

namespace zp {

// Priority of a commitment (priorita).
inline constexpr int16_t PrioritaImpegno_Alta = 0;
inline constexpr int16_t PrioritaImpegno_Media = 1;
inline constexpr int16_t PrioritaImpegno_Bassa = 2;
// Who asked for it (tipo_richiedente).
inline constexpr int16_t TipoRichiedente_Condomino = 0;
inline constexpr int16_t TipoRichiedente_Amministratore = 1;
inline constexpr int16_t TipoRichiedente_Altro = 2;
// State of a commitment (stato).
inline constexpr int16_t StatoImpegno_Aperto = 0;
inline constexpr int16_t StatoImpegno_Chiuso = 1;
// Whether it refers to the condominium in use (riferimento).
inline constexpr int16_t RiferimentoImpegno_CondominioAttuale = 0;
inline constexpr int16_t RiferimentoImpegno_Nessuno = 1;

// A commitment of the administrator (archive "imp", global; a new one takes
// the last key plus 1, "00000000").
struct DatiImpegno {
    static constexpr const char* layout =
        "x8$,$,$,$,$,$,$,$,%,%,%,%,$,$,$,$,$,$,%,%,%,%,%,%";
    std::string data_termine;      // deadline, "yyyymmdd"; index 1
    std::string data_richiesta;    // date of the request, "yyyymmdd"
    std::string descrizione;
    std::string data_chiusura;     // "dd/mm/yyyy" as typed at closing; empty while open
    std::string note;
    std::string richiedente;       // owner or tenant chosen, with TipoRichiedente_Condomino
    std::string condominio;        // condominium in use, with RiferimentoImpegno_CondominioAttuale
    std::string richiedente_altro; // name typed, with TipoRichiedente_Altro
    int16_t priorita = 0;          // PrioritaImpegno_*
    int16_t tipo_richiedente = 0;  // TipoRichiedente_*
    int16_t stato = 0;             // StatoImpegno_*
    int16_t riferimento = 0;       // RiferimentoImpegno_*
    std::string riserva13, riserva14, riserva15, riserva16, riserva17, riserva18;
    int16_t riserva19 = 0, riserva20 = 0, riserva21 = 0, riserva22 = 0, riserva23 = 0, riserva24 = 0;

    template <class V> void campi(V& v)
    {
        v(data_termine); v(data_richiesta); v(descrizione); v(data_chiusura); v(note);
        v(richiedente); v(condominio); v(richiedente_altro); v(priorita);
        v(tipo_richiedente); v(stato); v(riferimento);
        v(riserva13); v(riserva14); v(riserva15); v(riserva16); v(riserva17); v(riserva18);
        v(riserva19); v(riserva20); v(riserva21); v(riserva22); v(riserva23); v(riserva24);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiImpegno rec_imp, recw_imp;

// Copies the read buffer into the write buffer before a commitment is
// rewritten closed: the twelve fields that carry values and the unused ones
// too, so that the rewrite keeps every field it does not change as stored.
void Copia_record_imp();

} // namespace zp
