// Suppliers of a period (archive "ff"), keyed by a 5-digit code from the
// counter "conto"; with the personal data the withholding certificates need.
// The supplier's current debt is computed from the ledger "sf".
#pragma once

#include <cstdint>
#include <string>

namespace zp {

struct DatiFornitore {
    static constexpr const char* layout =
        "x30$,$,$,$,$,$,$,$,$,$,#,#,#,#,$,$,$,$,$,$,$,$,#,#,#,#";
    static constexpr int lunghezza_chiave = 5;
    static constexpr int opzioni = 0;

    std::string nominativo; // company or surname and name; index 1
    std::string indirizzo;
    std::string citta;
    std::string provincia;
    std::string cap;
    std::string codice_fiscale; // VAT number or fiscal code
    std::string telefono;
    std::string email;
    std::string fax;
    std::string note; // rich text
    double saldo_precedente = 0.0;  // owed from the previous period
    double aumento_saldo = 0.0;     // always 0.0
    double diminuzione_saldo = 0.0; // always 0.0
    double saldo = 0.0; // saldo_precedente + aumento_saldo - diminuzione_saldo
    std::string data_nascita; // dd/mm/yyyy as typed; empty when not given
    std::string comune_nascita;
    std::string provincia_nascita;
    std::string sesso; // "M" or "F"
    std::string cognome;
    std::string nome;
    std::string riserva21;
    std::string riserva22;
    double persona_fisica = 0.0; // 1.0 natural person, 0.0 company
    double riserva24 = 0.0;
    double riserva25 = 0.0;
    double riserva26 = 0.0;

    template <class V> void campi(V& v)
    {
        v(nominativo);
        v(indirizzo);
        v(citta);
        v(provincia);
        v(cap);
        v(codice_fiscale);
        v(telefono);
        v(email);
        v(fax);
        v(note);
        v(saldo_precedente);
        v(aumento_saldo);
        v(diminuzione_saldo);
        v(saldo);
        v(data_nascita);
        v(comune_nascita);
        v(provincia_nascita);
        v(sesso);
        v(cognome);
        v(nome);
        v(riserva21);
        v(riserva22);
        v(persona_fisica);
        v(riserva24);
        v(riserva25);
        v(riserva26);
    }
};

extern DatiFornitore rec_ff;
extern DatiFornitore recw_ff;
// A third supplier record, used while suppliers are copied to every
// condominium.
extern DatiFornitore rec_ff2;

// Copies every field of rec_ff into recw_ff.
void Copia_record_ff();

} // namespace zp
