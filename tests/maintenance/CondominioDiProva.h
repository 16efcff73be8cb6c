// Test helper of the maintenance tests: the data of a small condominium
// (four units, one yearly instalment in the period 2025).
#pragma once

#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"

#include <QString>

namespace zp::test {

inline DatiNuovoCondominio CondominioDiProva(const QString& descrizione)
{
    DatiNuovoCondominio d;
    d.descrizione = descrizione;
    d.indirizzo = QStringLiteral("Via Roma 12");
    d.unita = 4;
    d.descrizione_gestione = QStringLiteral("Gestione 2025");
    d.data_inizio = QStringLiteral("01/01/2025");
    d.data_fine = QStringLiteral("31/12/2025");
    d.piano.numero_rate = 1;
    d.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 1, 12);
    d.piano.percentuali_rate[1] = 100;
    return d;
}

} // namespace zp::test
