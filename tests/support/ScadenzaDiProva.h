// Test helper: a row of the dues' ledger (`sd`) of a person and a unit, with
// the keys of its indexes.
#pragma once

#include "storage/records/DatiScadenza.h"

#include <cstdint>

namespace zp::test {

// Dated and due on `data` ("yyyymmdd"), charging `addebito`.
inline DatiScadenza ScadenzaDiProva(const char* persona, const char* unita, const char* data, const char* descrizione,
                                    int16_t tipo, int16_t soggetto, double addebito)
{
    DatiScadenza s{};
    s.data = data;
    s.data_scadenza = data;
    s.codice_nominativo = persona;
    s.nominativo_data = s.codice_nominativo + s.data;
    s.codice_unita = unita;
    s.unita_data = s.codice_unita + s.data;
    s.descrizione = descrizione;
    s.tipo = tipo;
    s.soggetto = soggetto;
    s.addebito = addebito;
    return s;
}

} // namespace zp::test
