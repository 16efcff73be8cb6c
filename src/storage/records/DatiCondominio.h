// The condominium registry (archive "condo", global): one record for every
// code "001" to "999", a free code holding an inactive record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zp {

struct DatiCondominio {
    static constexpr const char* layout =
        "x40$,$,$,$,$,%,%,%,%,A100$,A100%,$,$,$,$,$,%,%,%,#,#,#,#";
    static constexpr int lunghezza_chiave = 3; // condominium code "001".."999"
    static constexpr int opzioni = 0;

    std::string descrizione;    // name; index 1, unique among live ones
    std::string indirizzo;
    std::string citta;
    std::string cap;
    std::string codice_fiscale;
    int16_t codice_usato = 0;    // 1 once the code has held a condominium
    int16_t attivo = 0;          // 1 = live condominium, 0 = free code
    int16_t supercondominio = 0; // 1 = several buildings
    int16_t numero_edifici = 0;  // 1 for a simple condominium, at most 99
    std::array<std::string, 100> nomi_edifici{};   // building b at index b
    std::array<int16_t, 100> unita_per_edificio{}; // units of building b
    std::string provincia;
    std::string password;        // scrambled; empty = none
    std::string conto_corrente_postale;
    std::string riserva15;
    std::string riserva16;
    int16_t ultima_tabella = 0;  // number of the last allocation table
    int16_t riserva18 = 0;
    int16_t riserva19 = 0;
    double riserva20 = 0.0;
    // Which condominium this one is, among those that have held its code
    // in this folder or in any other: a number drawn at random when the
    // program makes it (NuovoContrassegno), never 0; 0 for one made before
    // marks were kept. Each of its periods carries it too
    // (DatiGestione::contrassegno), so that a backup of a period says whose
    // it is.
    double contrassegno = 0.0;
    double riserva22 = 0.0;
    double riserva23 = 0.0;

    template <class V> void campi(V& v)
    {
        v(descrizione);
        v(indirizzo);
        v(citta);
        v(cap);
        v(codice_fiscale);
        v(codice_usato);
        v(attivo);
        v(supercondominio);
        v(numero_edifici);
        v(nomi_edifici);
        v(unita_per_edificio);
        v(provincia);
        v(password);
        v(conto_corrente_postale);
        v(riserva15);
        v(riserva16);
        v(ultima_tabella);
        v(riserva18);
        v(riserva19);
        v(riserva20);
        v(contrassegno);
        v(riserva22);
        v(riserva23);
    }
};

extern DatiCondominio rec_condo;  // the current condominium between commands
extern DatiCondominio recw_condo;

// Copies every field of rec_condo into recw_condo, the arrays whole.
void Copia_record_condo();

} // namespace zp
