// Owners and tenants of a period (archive "pp"), keyed by a 5-digit code from
// the counter "conto". A person's balance is computed from the ledger "sd".
#pragma once

#include <cstdint>
#include <string>

namespace zp {

struct DatiNominativo {
    static constexpr const char* layout =
        "x30$,$,$,$,$,$,$,$,$,$,#,#,#,#,$,$,$,$,#,#,#,#";
    static constexpr int lunghezza_chiave = 5;
    static constexpr int opzioni = 0;

    std::string nominativo; // surname and name or company; index 1, unique
    std::string indirizzo;
    std::string citta;
    std::string provincia;
    std::string cap;
    std::string codice_fiscale;
    std::string telefono;
    std::string email;
    std::string fax;
    std::string note; // rich text
    double riserva11 = 0.0;
    double riserva12 = 0.0;
    double riserva13 = 0.0;
    double riserva14 = 0.0;
    std::string riserva15;
    std::string riserva16;
    std::string riserva17;
    std::string riserva18;
    double riserva19 = 0.0;
    double riserva20 = 0.0;
    double riserva21 = 0.0;
    double riserva22 = 0.0;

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
        v(riserva11);
        v(riserva12);
        v(riserva13);
        v(riserva14);
        v(riserva15);
        v(riserva16);
        v(riserva17);
        v(riserva18);
        v(riserva19);
        v(riserva20);
        v(riserva21);
        v(riserva22);
    }
};

extern DatiNominativo rec_pp;
extern DatiNominativo recw_pp;

// Copies every field of rec_pp into recw_pp.
void Copia_record_pp();

} // namespace zp
