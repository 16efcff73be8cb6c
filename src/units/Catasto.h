// The cadastral data of a unit: sheet ("Foglio"), parcel ("Particella") and
// sub-unit ("Subalterno"), kept together in the unit's text field
// DatiUnita::dati_catastali as three fields of 20 characters each, one after
// the other, each left-justified and filled with blanks. The registration
// window writes them and the condominium registry print reads them; both go
// through these functions so the layout, and the owner each shows, are known
// in one place only.
#pragma once

#include <QString>
#include <string>

namespace zp {

// Characters of each of the three fields.
inline constexpr int kLunghezzaCampoCatastale = 20;

struct DatiCatastali {
    QString foglio;
    QString particella;
    QString subalterno;

    bool operator==(const DatiCatastali&) const = default;
};

// The stored text of the three values: 60 characters, each value
// left-justified in its 20 and filled with blanks. A value is never longer
// than 20 characters where the user types it; a longer one is cut to its
// first 20 so the fields keep their places.
std::string Componi_dati_catastali(const DatiCatastali& dati);

// The three values of the stored text, each without the blanks around it:
// characters 1 to 20, 21 to 40 and 41 to 60. An empty text (a unit never
// registered) gives three empty values; a shorter text gives what its
// characters hold, the missing ones empty, so no value is ever read from
// another value's place.
DatiCatastali Leggi_dati_catastali(const std::string& campo);

struct DatiUnita;

// The owner of a unit as the registration window and the registry print
// show it: name and fiscal code, both empty for nobody.
struct ProprietarioUnita {
    QString nome;
    QString codice_fiscale;
    int non_registrati = 0; // persons read whose code is no longer in pp
};

// Reads the owner from pp, which the caller keeps open on arch_pp: the owner
// first and then, with a change of owner registered, the new owner in its
// place (nobody when its code is empty). Both are read, so a former owner no
// longer in pp counts even though the new one is shown; an empty code reads
// nobody and counts nothing.
ProprietarioUnita Proprietario_unita(const DatiUnita& unita);

// "Il nominativo non risulta più registrato", with its beep, once for each
// of `quanti` persons no longer registered.
void Segnala_nominativi_non_registrati(int quanti);

} // namespace zp
