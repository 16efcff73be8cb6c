// Expense items of a condominium (archive "spe"), keyed by their description.
#pragma once

#include <cstdint>
#include <string>

namespace zp {

// Kind of an expense item (DatiVoceSpesa::tipo_voce): each registration
// window lists only the items of its own kind.
enum TipoVoce : int16_t {
    TipoVoce_SpesaDaRipartire = 0,     // expense allocated by table
    TipoVoce_SpesaIndividuale = 1,     // "Spesa individuale" ticked
    TipoVoce_AccreditoDaRipartire = 2, // "Accredito" ticked
    TipoVoce_AccreditoIndividuale = 3, // both ticked
};

struct DatiVoceSpesa {
    static constexpr const char* layout = ",X30$,x30$,x60$,%,%,%,#,#,#,#,$,$";
    static constexpr int lunghezza_chiave = 30; // the description
    static constexpr int opzioni = 0;

    std::string descrizione;           // equal to the key; index 1
    std::string categoria;             // from Parametri::categorie_spese; index 2
    std::string categoria_descrizione; // index 3, see CategoriaDescrizioneVoce
    int16_t supercondominio = 0;       // 0 one building, 1 among buildings first
    int16_t numero_tabella = 0;        // allocation table that splits the item
    int16_t tipo_voce = 0;             // TipoVoce
    double percentuale_proprietario = 0.0;
    double percentuale_inquilino = 0.0;
    // After a change of owner or tenant: 0.0 by days of holding, 1.0 all to
    // whoever holds the unit at the registration's date.
    double criterio_subentro = 0.0;
    double riserva10 = 0.0;
    std::string riserva11;
    std::string riserva12;

    template <class V> void campi(V& v)
    {
        v(descrizione);
        v(categoria);
        v(categoria_descrizione);
        v(supercondominio);
        v(numero_tabella);
        v(tipo_voce);
        v(percentuale_proprietario);
        v(percentuale_inquilino);
        v(criterio_subentro);
        v(riserva10);
        v(riserva11);
        v(riserva12);
    }
};

extern DatiVoceSpesa rec_spe;
extern DatiVoceSpesa recw_spe;

// Index 3 of an item: its category filled with blanks to 30 characters, then
// its description.
std::string CategoriaDescrizioneVoce(const std::string& categoria, const std::string& descrizione);

} // namespace zp
